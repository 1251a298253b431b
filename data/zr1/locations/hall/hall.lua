-- The entrance hall's script: run each time the hall becomes the current location.
Hall = Hall or {}
Hall.visits = (Hall.visits or 0) + 1

-- The door leads back to the main menu.
function HallDoor(name, x, y, button)
    ActivateLocation("mainmenu")
end
