namespace prowl_game_anchor {}
