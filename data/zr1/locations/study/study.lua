-- The study's script: run each time the study becomes the current location.
Study = Study or {}
Study.visits = (Study.visits or 0) + 1
log("study: visit " .. Study.visits)

-- The doorway in the right-hand wall leads back to the hall.
function StudyDoor(name, x, y, button)
    ActivateLocation("hall")
end

-- A found thing gets its effect player now: it shakes the thing, draws it away, and on leaving it takes the aggregate
-- out of the scene.
function StudyFound(path)
    local aggregate = GetComponent(path)
    if aggregate == nil then
        return
    end
    local player = CreateComponent("hiddenobject")
    if player ~= nil then
        player:Attach(aggregate)
    end
end

function StudyComplete(location)
    log("study: everything found")
end

-- The hints given in the study, as its hint events object reports them.
function StudyHintStarted(dispatcher, prototype, name)
    log("study: hint started " .. prototype)
end

function StudyHintFinished(dispatcher, prototype, name)
    log("study: hint finished " .. prototype)
end
