-- The lockbox puzzle's script: run each time the lockbox becomes the current location. The pieces of the lock are
-- found through their aggregates' components and laid out along the bottom of the box, to be put back into the
-- socket by the player.
Lockbox = Lockbox or {}

local spots = { { 262, 600 }, { 512, 620 }, { 762, 600 } }

-- The puzzle piece of an aggregate: its root component when that is the piece, else the first piece below it.
function LockboxPiece(name)
    local aggregate = Scene.FindObject(name)
    local root = aggregate and aggregate.component
    if root == nil then
        return nil
    end
    return QueryComponent(root, queryDomain.self, queryCriterion.type, queryMatch.complete, "aggregate.puzzlepiece")
end

for index, spot in ipairs(spots) do
    local piece = LockboxPiece("lockbox-piece" .. index)
    if piece then
        piece.transform = Transform(spot[1], spot[2])
    else
        log("lockbox: piece " .. index .. " is missing")
    end
end

-- The lid closes the box: back to the hall.
function LockboxClose(name, x, y, button)
    ActivateLocation("hall")
end
