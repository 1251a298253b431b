-- The entrance hall's script: run each time the hall becomes the current location.
Hall = Hall or {}
Hall.visits = (Hall.visits or 0) + 1

-- The door leads back to the main menu. Leaving ends the helper's greeting and takes the door's highlight away.
function HallDoor(name, x, y, button)
    Hint.Terminate("hint/dispatcher/helper")
    Hint.Hide("hint/dispatcher/hintbar", "hint/hall/door")
    ActivateLocation("mainmenu")
end

-- The keeper's starting items, given on the first entry only. The flag is kept in the player's settings, which the
-- profile saves, so a later entry (also after a restart) gives none. The rope flies into its slot, the others
-- arrive at once, and the lens is in the hand as soon as it arrives; the helper greets the keeper.
local progress = Settings.AccessSection("hall", Settings.Domain.USER)
local found, given = progress:GetBool(Name("starting-items-given"))
if not (found and given) then
    Inventory.AddItem("rope", false)
    Inventory.AddItem("hook", true)
    Inventory.AddItem("coin", 3, true)
    Inventory.AddItem("lens", true)
    Inventory.PickItem("lens", true)
    Hint.ShowEx("hint/helper/welcome")
    progress:SetBool(Name("starting-items-given"), true)
    log("hall: starting items given")
elseif Inventory.HasItem("lens") then
    -- Back in the hall the lens shows as the keeper holds it.
    Inventory.SetItemVariant("lens", "held")
end

-- A combination or an assembly is noted by its flag in the player's settings as it is made, while the parts'
-- removals and the whole's arrival still wait in the inventory's queue: a game saved meanwhile (or left at once)
-- comes back here with the parts that are left taken away and the whole given, so that nothing is lost half way.
local function Settle(flag, parts, whole)
    local found, done = Settings.AccessSection("hall", Settings.Domain.USER):GetBool(Name(flag))
    if not (found and done) then
        return
    end
    for _, part in ipairs(parts) do
        if Inventory.HasItem(part) then
            Inventory.RemoveItem(part, true)
        end
    end
    if whole ~= nil and not Inventory.HasItem(whole) then
        Inventory.AddItem(whole, true)
        log("hall: " .. whole .. " given back")
    end
end
Settle("map-mended", { "map-left", "map-right" }, "map")
do
    local found, open = progress:GetBool(Name("hatch-open"))
    -- The grapple stays hooked on the open hatch.
    Settle("grapple-made", { "rope", "hook" }, not (found and open) and "grapple" or nil)
    Settle("hatch-open", { "grapple" }, nil)
end

-- The hall is in (its events object calls this): on the first entry the dialogue "intro" plays. Its flag is set
-- only at its end, with the tasks it hands over, so a dialogue cut off by leaving the game plays again on the next
-- entry; once heard it is kept in the player's settings, which the profile saves, and does not come back.
function HallEnter(location)
    local section = Settings.AccessSection("hall", Settings.Domain.USER)
    local found, heard = section:GetBool(Name("intro-heard"))
    if not (found and heard) then
        CutsceneDialog.Start("intro", "HallIntroDone")
        return
    end
    -- A message waiting on the smartphone is not saved with the game: one not read yet when the game was left comes
    -- again (while it still waits, the smartphone takes no second one).
    local readFound, read = section:GetBool(Name("message-read"))
    if not (readFound and read) then
        Smartphone.IncomingSMS("HallMessageRead")
    end
end

-- The intro is over: the keeper's tasks are noted on the smartphone (their pictures fly into it) and the
-- archivist's message arrives.
function HallIntroDone(dialog)
    local section = Settings.AccessSection("hall", Settings.Domain.USER)
    section:SetBool(Name("intro-heard"), true)
    Smartphone.AddTaskNote("light-the-lamp")
    Smartphone.AddTaskNote("search-the-study")
    Smartphone.AddTaskNote("mend-the-map")
    Smartphone.IncomingSMS("HallMessageRead")
    log("hall: intro heard")
end

-- The archivist's message, read on the smartphone and put away: its text, from its sender.
function HallMessageRead()
    Settings.AccessSection("hall", Settings.Domain.USER):SetBool(Name("message-read"), true)
    log("hall: the archivist's message read")
    CutsceneDialog.Start("archivist-message", "HallMessageDone")
end

function HallMessageDone(dialog)
    log("hall: the archivist's message put away")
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

-- The writing desk leads into the study.
function HallDesk(name, x, y, button)
    ActivateLocation("study")
end

-- The lamp: a click turns the flame up (its light layer shows) or down again, with the click of its wick. Turned up
-- it completes the smartphone's task "light-the-lamp".
function HallLamp(name, x, y, button)
    local light = Scene.FindObject("hall-lamp-light")
    if light then
        local high = not light.visible
        light.visible = high
        light.enabled = high
        -- Lit the first time, the lamp's task is done (once: completing it again would turn the smartphone's
        -- list back to its top).
        local section = Settings.AccessSection("hall", Settings.Domain.USER)
        local found, lit = section:GetBool(Name("lamp-lit"))
        if high and not (found and lit) then
            section:SetBool(Name("lamp-lit"), true)
            Smartphone.CompleteTask("light-the-lamp")
        end
    end
    PlaySound("snd-hall-lamp")
end

-- The chest holds the lockbox puzzle.
function HallChest(name, x, y, button)
    ActivateLocation("lockbox")
end

-- Rope and hook, one held and the other clicked, make the grapple (in either order), which comes into the hand.
function HallCombine(first, second)
    local pair = { [first] = true, [second] = true }
    if not (pair.rope and pair.hook) then
        PlaySound("hint-refuse")
        return
    end
    Settings.AccessSection("hall", Settings.Domain.USER):SetBool(Name("grapple-made"), true)
    Inventory.RemoveItem("rope", true)
    Inventory.RemoveItem("hook", true)
    Inventory.AddItem("grapple", true)
    -- The new grapple comes into the hand, ready to throw.
    Inventory.PickItem("grapple", true)
    log("hall: grapple made")
end

-- The torn map: either half, clicked while the other is in the satchel, is put together with it into the whole map,
-- which mends the smartphone's task. Once mended (the flag is kept in the player's settings) nothing is assembled
-- again, also while the halves' removals still wait in the inventory's queue.
local mapHalves = { ["map-left"] = "map-right", ["map-right"] = "map-left" }

local function MapMended()
    local found, mended = Settings.AccessSection("hall", Settings.Domain.USER):GetBool(Name("map-mended"))
    return found and mended
end

function HallMayAssemble(item)
    local other = mapHalves[item]
    return other ~= nil and Inventory.HasItem(item) and Inventory.HasItem(other) and not MapMended()
end

function HallAssemble(item)
    if not HallMayAssemble(item) then
        return
    end
    Settings.AccessSection("hall", Settings.Domain.USER):SetBool(Name("map-mended"), true)
    Inventory.RemoveItem("map-left", true)
    Inventory.RemoveItem("map-right", true)
    Inventory.AddItem("map", true)
    Smartphone.CompleteTask("mend-the-map")
    log("hall: map mended")
end

-- The lantern comes apart into its candle and its lens (the lens only when the keeper has none).
function HallMayTakeApart(item)
    return item == "lantern"
end

function HallTakeApart(item)
    if item ~= "lantern" then
        return
    end
    Inventory.RemoveItem("lantern", true)
    Inventory.AddItem("candle", true)
    if not Inventory.HasItem("lens") then
        Inventory.AddItem("lens", true)
    end
end

-- The loft's hatch opens to the grapple in the hand, which stays hooked there, once the loft key from the study is
-- in the satchel to unlock it; it stays open (the flag is kept in the player's settings). Anything else is refused
-- with a sound and the helper's line; the grapple without the key also notes the task of finding the key, which the
-- study's hand-over of its finds completes.
function HallHatch(name, x, y, button)
    local progress = Settings.AccessSection("hall", Settings.Domain.USER)
    local found, open = progress:GetBool(Name("hatch-open"))
    if found and open then
        ActivateLocation("loft")
        return
    end
    if Inventory.GetItemInHand() ~= "grapple" then
        PlaySound("hint-refuse")
        Hint.ShowEx("hint/hall/hatch")
        log("hall: the hatch refused " .. tostring(Inventory.GetItemInHand()))
        return
    end
    if not Inventory.HasItem("loft-key") then
        PlaySound("hint-refuse")
        Hint.ShowEx("hint/hall/hatch-locked")
        Smartphone.AddTaskNote("find-the-loft-key")
        log("hall: the hatch is locked")
        return
    end
    Inventory.DropItem()
    Inventory.RemoveItem("grapple", true)
    progress:SetBool(Name("hatch-open"), true)
    log("hall: the hatch opened")
    ActivateLocation("loft")
end
