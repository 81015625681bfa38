namespace prowl_app_anchor {}
