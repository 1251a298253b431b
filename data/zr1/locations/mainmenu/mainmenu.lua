-- The main menu's script: run each time the main menu becomes the current location.
MainMenu = MainMenu or {}
MainMenu.shown = (MainMenu.shown or 0) + 1
