-- The main menu's script: run each time the main menu becomes the current location.
MainMenu = MainMenu or {}
MainMenu.shown = (MainMenu.shown or 0) + 1

-- "New game": the entrance hall.
function MainMenuNewGame(name, x, y, button)
    if DetachInterface then
        DetachInterface(10)
    end
    ActivateLocation("hall")
end

-- The developer's and the publisher's logos (interface 10), and the active profile's name, once the game's script
-- modules are registered.
if ActivateInterface then
    ActivateInterface(10)
end
if ProfileManager then
    ProfileManager.DisplayCurrentProfileName(GetSceneObject("profile-name"))
end

-- The profile's name: the profile dialog, to choose, make or delete a profile.
function MainMenuProfile(name, x, y, button)
    if ProfileManager then
        ProfileManager.Invoke()
    end
end
