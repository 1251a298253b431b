-- The credits' script: run each time the credits become the current location, before their scene is loaded. The
-- roll moves up from below the screen; once it has passed, or at a click, the main menu shows again. Only the story's
-- own end (the loft's shelf, which marks the way in) completes the game then (the profile's game may no longer be
-- continued); watched from the main menu they leave the game as it was. Escape leaves at once without completing it.
Credits = Credits or {}
Credits.ended = false
-- The way in is taken once: whatever opens the credits next marks its own.
Credits.completesGame = Credits.fromStoryEnd == true
Credits.fromStoryEnd = false

local kLines = {"Brindlemoor Ledgerwyn", "", "The ledger is home again.", "", "Story and archive", "The Ledgerwyn keepers",
                "", "Pictures and tones", "Drawn by recipe", "", "Thank you for playing"}
local kTop, kHeight, kSpeed = 768, 720, 60 -- pixels, pixels, pixels a second

function CreditsEnd(name, x, y, button)
    if Credits.ended then
        return
    end
    Credits.ended = true
    if Credits.completesGame then
        log("credits: the game is complete")
        Game.Complete()
    else
        ActivateLocation("mainmenu")
    end
end

if not CreditsRoll then
    class 'CreditsRoll' (ScriptTask)

    function CreditsRoll:__init()
        ScriptTask.__init(self)
        self.top = kTop
        self.started = false
    end

    function CreditsRoll:Update(dt)
        local roll = GetSceneObject("credits-roll")
        if not roll then
            return
        end
        if not self.started then
            self.started = true
            roll:SetText(table.concat(kLines, "\n"))
            log("credits: rolling")
        end
        self.top = self.top - kSpeed * dt
        roll:SetRect(112, self.top, 800, kHeight)
        if self.top < -kHeight then
            CreditsEnd()
        end
    end
end

Credits.roll = CreditsRoll()
RegisterTask(Credits.roll)
