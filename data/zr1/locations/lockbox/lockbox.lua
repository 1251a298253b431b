-- The lockbox puzzle's script: run each time the lockbox becomes the current location, before its scene loads.
-- Once the scene is in, the pieces of the lock, found through their aggregates' components, are laid out along the
-- bottom of the box; the player picks each up (left button) and drops it back into its place in the socket. The
-- hint device skips the puzzle when the game allows it, else it puts one piece back. Solved or skipped, the box
-- gives up the lantern and the left half of a torn map, and the keeper returns to the hall.
Lockbox = Lockbox or {}

-- Each piece's place in the socket (its stock position) and its spot along the bottom of the box.
Lockbox.homes = { { 400, 300 }, { 512, 220 }, { 624, 300 } }
Lockbox.spots = { { 262, 600 }, { 512, 620 }, { 762, 600 } }
-- A piece dropped this near its place snaps into it.
Lockbox.snap = 60

-- The puzzle piece of an aggregate: its root component when that is the piece, else the first piece below it.
function LockboxPiece(name)
    local aggregate = Scene.FindObject(name)
    local root = aggregate and aggregate.component
    if root == nil then
        return nil
    end
    return QueryComponent(root, queryDomain.self, queryCriterion.type, queryMatch.complete, "aggregate.puzzlepiece")
end

-- The index of the piece a callback names (its path holds "piece1" .. "piece3"), or nil.
local function PieceIndex(name)
    local index = tonumber(string.match(tostring(name), "piece(%d)"))
    if index and Lockbox.homes[index] then
        return index
    end
    return nil
end

local function MovePiece(index, spot)
    local piece = LockboxPiece("lockbox-piece" .. index)
    if piece then
        piece.transform = Transform(spot[1], spot[2])
        return true
    end
    log("lockbox: piece " .. index .. " is missing")
    return false
end

-- Ends the puzzle once: the lantern and the map's left half come out of the box and the keeper goes back to the
-- hall. Each is given only the first time (its flag is kept in the player's settings): a lantern taken apart or a
-- map mended must not come back from a later opening of the box.
local kContents = { { item = "lantern", flag = "lantern-given" }, { item = "map-left", flag = "map-left-given" } }

function LockboxFinish(how)
    if Lockbox.finished then
        return
    end
    Lockbox.finished = true
    log("lockbox: " .. how)
    local progress = Settings.AccessSection("lockbox", Settings.Domain.USER)
    for _, content in ipairs(kContents) do
        local found, given = progress:GetBool(Name(content.flag))
        if not (found and given) then
            progress:SetBool(Name(content.flag), true)
            Inventory.AddItem(content.item, true)
        end
    end
    ActivateLocation("hall")
end

local function CheckSolved()
    for index = 1, #Lockbox.homes do
        if not Lockbox.placed[index] then
            return
        end
    end
    LockboxFinish("solved")
end

-- The scene is in: scatter the pieces and name the puzzle on the mini-game panel.
function LockboxEnter(location)
    Lockbox.placed = {}
    Lockbox.finished = false
    for index, spot in ipairs(Lockbox.spots) do
        MovePiece(index, spot)
    end
    MinigamePanel.SetDescription("lockbox")
end

-- A dropped piece near its place snaps into it; anywhere else it stays where it fell, out of place.
function LockboxPieceDropped(name, x, y, button)
    local index = PieceIndex(name)
    if index == nil or Lockbox.finished then
        return
    end
    local home = Lockbox.homes[index]
    local dx, dy = x - home[1], y - home[2]
    Lockbox.placed = Lockbox.placed or {}
    Lockbox.placed[index] = dx * dx + dy * dy <= Lockbox.snap * Lockbox.snap
    if Lockbox.placed[index] then
        MovePiece(index, home)
        CheckSolved()
    end
end

-- The lockbox answers every hint request itself: a skip when the game allows one, else one piece put back.
function LockboxHint(dispatcher)
    if Lockbox.finished then
        return HintAction.CUSTOM
    end
    if Hint.SkipGame() then
        LockboxFinish("skipped")
        return HintAction.CUSTOM
    end
    Lockbox.placed = Lockbox.placed or {}
    for index, home in ipairs(Lockbox.homes) do
        if not Lockbox.placed[index] then
            Lockbox.placed[index] = true
            MovePiece(index, home)
            CheckSolved()
            break
        end
    end
    return HintAction.CUSTOM
end

-- The lid closes the box: back to the hall, the puzzle left for later.
function LockboxClose(name, x, y, button)
    ActivateLocation("hall")
end
