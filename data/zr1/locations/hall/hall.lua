-- The entrance hall's script: run each time the hall becomes the current location.
Hall = Hall or {}
Hall.visits = (Hall.visits or 0) + 1

-- The door leads back to the main menu.
function HallDoor(name, x, y, button)
    ActivateLocation("mainmenu")
end

-- The hints given in the hall, in order, as the hall's hint events object reports them: "started" or "finished",
-- then the hint's dispatcher, prototype and name.
HintLog = HintLog or {}

function HallHintStarted(dispatcher, prototype, name)
    HintLog[#HintLog + 1] = "started " .. dispatcher .. " " .. prototype .. " " .. name
end

function HallHintFinished(dispatcher, prototype, name)
    HintLog[#HintLog + 1] = "finished " .. dispatcher .. " " .. prototype .. " " .. name
end
