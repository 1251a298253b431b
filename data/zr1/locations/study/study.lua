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

-- The search complete, the finds are handed over: the panel of things to look for gives way to the satchel, and
-- once the satchel is there the item-transfer dialog shows the finds in its "items" area. Closing it puts them into
-- the satchel (the tokens onto the keeper's stack) and completes the smartphone's tasks of the study and of the
-- key. The flag in the player's settings keeps a later completion (or a second visit) from handing them over again.
local kFinds = { { item = "coin", count = 3 }, { item = "loft-key", count = 1 } }
-- How long the hand-over waits for the satchel before the finds go in without the dialog.
local kSatchelWait = 5

local function StudyProgress()
    return Settings.AccessSection("study", Settings.Domain.USER)
end

local function FindsHandedOver()
    local found, handed = StudyProgress():GetBool(Name("finds-handed-over"))
    return found and handed
end

-- The finds as amend records, each holding its slot (a new one, or the stack) in the satchel.
local function ReserveFinds()
    local amends = {}
    for _, find in ipairs(kFinds) do
        local amend = Inventory.AmendInfo()
        amend.item = find.item
        amend.count = find.count
        if Inventory.TryAddItem(amend) then
            amends[#amends + 1] = amend
        else
            log("study: no room for " .. find.item)
        end
    end
    return amends
end

local function PutFinds(amends)
    for _, amend in ipairs(amends) do
        Inventory.SchedulePutItem(amend)
    end
    StudyProgress():SetBool(Name("finds-handed-over"), true)
    Smartphone.CompleteTask("search-the-study")
    -- The loft key is among the finds: its task, noted when the locked hatch sent the keeper looking, is done.
    Smartphone.CompleteTask("find-the-loft-key")
    log("study: finds handed over")
end

if ScriptDialog and not StudyTransferDialog then
    class 'StudyTransferDialog' (ScriptDialog)

    function StudyTransferDialog:__init(amends)
        ScriptDialog.__init(self, "itemtransfer")
        self.amends = amends
    end

    -- The finds' pictures side by side in the "items" area, on the layer above the interface.
    function StudyTransferDialog:OnShow(modal)
        local area = self.window and self.window:FindChild("items")
        if area == nil then
            log("study: the transfer dialog has no items area")
            return
        end
        local rect = area.screen_rect
        local step = (rect.max.x - rect.min.x) / #self.amends
        local middle = (rect.min.y + rect.max.y) / 2
        for index, amend in ipairs(self.amends) do
            local view = Inventory.ItemTransfer.GetItemView(amend)
            if view ~= nil then
                view.sceneObject.renderLayer = Name("ui-overlay")
                view.sceneObject.transform = Transform(rect.min.x + (index - 0.5) * step, middle)
            end
        end
        Inventory.ItemTransfer.Expose()
        log("study: finds shown")
    end

    function StudyTransferDialog:OnClose(modal, result)
        Inventory.ItemTransfer.Hide()
        Inventory.ItemTransfer.End()
        PutFinds(self.amends)
        Study.transferDialog = nil
    end
end

-- Waits for the satchel to be attached (the transfer begins only then) and shows the dialog.
if ScriptTask and not StudyHandOver then
    class 'StudyHandOver' (ScriptTask)

    function StudyHandOver:__init()
        ScriptTask.__init(self)
        self.waited = 0
    end

    function StudyHandOver:Update(dt)
        if Inventory.ItemTransfer.Begin() then
            local amends = ReserveFinds()
            for _, amend in ipairs(amends) do
                Inventory.ItemTransfer.RegisterItem(amend)
            end
            local dialog = #amends > 0 and StudyTransferDialog(amends) or nil
            if dialog ~= nil then
                dialog:SetText("DLG_STUDY_FINDS", "dialog-strings")
            end
            if dialog ~= nil and dialog:ShowModal() then
                Study.transferDialog = dialog
            else
                Inventory.ItemTransfer.End()
                PutFinds(amends)
            end
            self:SetFinished(true)
            return
        end
        self.waited = self.waited + dt
        if self.waited >= kSatchelWait then
            log("study: the satchel did not come; the finds go in without the dialog")
            PutFinds(ReserveFinds())
            self:SetFinished(true)
        end
    end
end

local function HandOverFinds()
    DetachInterface(interface.hiddenobjects)
    ActivateInterface(interface.inventory)
    RegisterTask(StudyHandOver())
end

function StudyComplete(location)
    log("study: everything found")
    if FindsHandedOver() then
        return
    end
    HandOverFinds()
end

-- A search kept complete whose finds never went in (the study was left, or the game ended, while the hand-over waited
-- for the satchel or its dialog was open) hands them over on this visit.
do
    local found, complete = StudyProgress():GetBool(Name("ho-complete"))
    if found and complete and not FindsHandedOver() then
        log("study: the finds of the complete search were never handed over: they are now")
        HandOverFinds()
    end
end

-- The hints given in the study, as its hint events object reports them.
function StudyHintStarted(dispatcher, prototype, name)
    log("study: hint started " .. prototype)
end

function StudyHintFinished(dispatcher, prototype, name)
    log("study: hint finished " .. prototype)
end
