-- The loft's script: run each time the loft becomes the current location, before its scene loads. The archivist
-- calls as soon as the keeper is up; answering plays the dialogue "farewell", after which the
-- lantern is lit (the clip, held on its last frame) and the ledger's shelf can be reached, which leads on to the
-- credits. A scrap of paper on the floor is the torn map's right half. The hatch in the floor leads back down to the
-- hall.
Loft = Loft or {}

local function Progress()
    return Settings.AccessSection("loft", Settings.Domain.USER)
end

local function Flag(name)
    local found, value = Progress():GetBool(Name(name))
    return found and value
end

local function PlayLantern()
    local lantern = Scene.FindObject("loft-lantern")
    if lantern then
        lantern:Play()
    else
        log("loft: the lantern clip is missing")
    end
end

-- The scrap on the floor, shown until it is picked up.
local function ShowScrap(shown)
    local scrap = Scene.FindObject("loft-scrap")
    if scrap then
        scrap.visible = shown
        scrap.enabled = shown
    end
end

-- The scene is in: until the dialogue was heard the call comes on every visit (the smartphone takes one call or
-- message at a time, so a call made while the hall's message waits unread is lost, and one cut off by leaving is
-- not answered); once it was heard the lantern burns again.
function LoftEnter(location)
    ShowScrap(not Flag("map-right-taken"))
    if Flag("farewell-heard") then
        PlayLantern()
    else
        Smartphone.IncomingCall("LoftCallAnswered")
    end
end

-- The keeper answered the archivist's call.
function LoftCallAnswered()
    log("loft: call answered")
    CutsceneDialog.Start("farewell", "LoftFarewellDone")
end

-- The dialogue is over: the lantern is lit and shows the ledger's shelf.
function LoftFarewellDone()
    Progress():SetBool(Name("farewell-heard"), true)
    log("loft: farewell heard")
    PlayLantern()
end

-- The ledger's shelf: once the lantern burns, the ledger is brought down and the story ends: the credits that follow
-- complete the game.
function LoftShelf(name, x, y, button)
    if not Flag("farewell-heard") then
        return
    end
    Credits = Credits or {}
    Credits.fromStoryEnd = true
    ActivateLocation("credits")
end

-- The scrap is the torn map's right half: a click picks it up once, and it flies into its slot in the satchel.
function LoftScrap(name, x, y, button)
    if Flag("map-right-taken") then
        return
    end
    Progress():SetBool(Name("map-right-taken"), true)
    ShowScrap(false)
    Inventory.AddItem("map-right", false)
    log("loft: the map's right half picked up")
end

function LoftHatch(name, x, y, button)
    ActivateLocation("hall")
end
