-- The entrance hall's script: run each time the hall becomes the current location.
Hall = Hall or {}
Hall.visits = (Hall.visits or 0) + 1

-- The door: the game's script interface will take the player back to the main menu from here.
function HallDoor(name, x, y, button)
    Hall.doorOpened = (Hall.doorOpened or 0) + 1
end
