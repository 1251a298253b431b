-- The study's script: run each time the study becomes the current location.
Study = Study or {}
Study.visits = (Study.visits or 0) + 1

-- The doorway in the right-hand wall leads back to the hall.
function StudyDoor(name, x, y, button)
    ActivateLocation("hall")
end
