namespace prowl_scenes_anchor {}
