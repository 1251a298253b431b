-- The main menu's script: run each time the main menu becomes the current location, before its scene is loaded.
-- What needs the scene's objects (the profile's name, whether "Continue" shows) waits for the menu's first update.
MainMenu = MainMenu or {}
MainMenu.shown = (MainMenu.shown or 0) + 1

-- The menu's entries, the options screen's objects, and the volume step of the options' lower and raise triggers.
local kEntries = {"continue", "new-game", "options", "credits", "quit"}
local kOptions = {"options-title", "options-music-label", "options-music-lower-label", "options-music-value",
                  "options-music-raise-label", "options-sound-label", "options-sound-lower-label",
                  "options-sound-value", "options-sound-raise-label", "options-accept-label", "options-cancel-label"}
local kOptionTriggers = {"options-music-lower", "options-music-raise", "options-sound-lower", "options-sound-raise",
                         "options-accept", "options-cancel"}
MainMenu.kVolumeStep = 0.1

local function Show(name, shown)
    local object = GetSceneObject(name)
    if object then
        object.visible = shown
    end
end

local function Enable(name, enabled)
    local object = GetSceneObject(name)
    if object then
        object.enabled = enabled
    end
end

-- Whether "Continue" can take the profile's game up: there is one, and the location it was left in is one this game
-- has (an older save may name one that is gone: its loss is still warned of by "New game").
local function CanGoOn()
    return MainMenu.CanContinue() and MainMenu.HasContinueLocation()
end

-- Shows either the menu's entries or the options screen. "Continue" shows only while the game may be continued.
function MainMenuShowEntries(entries)
    for _, entry in ipairs(kEntries) do
        local shown = entries and (entry ~= "continue" or CanGoOn())
        Show("mainmenu-" .. entry .. "-label", shown)
        Enable("mainmenu-" .. entry, shown)
    end
    Show("profile-name", entries)
    Enable("mainmenu-profile", entries)
    for _, name in ipairs(kOptions) do
        Show(name, not entries)
    end
    for _, name in ipairs(kOptionTriggers) do
        Enable(name, not entries)
    end
end

-- The active profile's name and the entries that depend on the profile.
function MainMenuRefresh()
    if not ProfileManager then
        return
    end
    ProfileManager.DisplayCurrentProfileName(GetSceneObject("profile-name"))
    MainMenuShowEntries(not MainMenu.optionsOpen)
end

-- The menu's watcher: on its first update the scene is there, so it shows the name and, when no profile is active
-- (a first start, or a list whose active profile is gone), opens the profile dialog; whenever the dialog closes, it
-- shows the name again.
if not MainMenuWatch then
    class 'MainMenuWatch' (ScriptTask)

    function MainMenuWatch:__init()
        ScriptTask.__init(self)
        self.started = false
        self.dialogOpen = false
    end

    function MainMenuWatch:Update(dt)
        if not self.started then
            self.started = true
            MainMenuRefresh()
            if ProfileManager and ProfileManager.IsProfileRequired() then
                ProfileManager.Invoke()
            end
        end
        local open = ProfileManager ~= nil and not ProfileManager.IsFinished()
        if self.dialogOpen and not open then
            MainMenuRefresh()
        end
        self.dialogOpen = open
    end
end

MainMenu.optionsOpen = false
MainMenu.watch = MainMenuWatch()
RegisterTask(MainMenu.watch)

-- The developer's and the publisher's logos (interface 10). The game's script modules are all there in the game;
-- the guards keep the script quiet where a test runs it with the engine's modules alone.
if ActivateInterface then
    ActivateInterface(10)
end

local function LeaveMenu()
    if DetachInterface then
        DetachInterface(10)
    end
end

-- "Continue": back into the location the profile's game was left in. A saved game that cannot be read just now keeps
-- the player here (the game says why), with "Continue" still offered; one with nothing to go on in never offers it.
function MainMenuContinue(name, x, y, button)
    if CanGoOn() then
        if MainMenu.ContinueGame() then
            LeaveMenu()
        else
            MainMenuRefresh()
        end
    end
end

-- "New game": a question that also sets the difficulty (yes: casual, no: expert, Escape: stay in the menu). On an
-- answer the profile's saved game is reset, so that no scene of an earlier game is loaded, before the hall starts.
if ScriptDialog and not NewGameDialog then
    class 'NewGameDialog' (ScriptDialog)

    function NewGameDialog:__init()
        ScriptDialog.__init(self, "confirmation")
    end

    function NewGameDialog:OnClose(modal, result)
        local difficulty = nil
        if result == ModalResult.YES then
            difficulty = Game.Difficulty.CASUAL
        elseif result == ModalResult.NO then
            difficulty = Game.Difficulty.EXPERT
        end
        MainMenu.newGameDialog = nil
        if difficulty then
            MainMenuBeginNewGame(difficulty)
        end
    end
end

-- The question, warning of the saved game's loss when there is one.
function MainMenuAskNewGame()
    local dialog = NewGameDialog()
    local lost = MainMenu.CanContinue() and " The saved game is lost." or ""
    dialog:SetText("Begin a new game?" .. lost .. "\nYes: casual, No: expert")
    if dialog:ShowModal() then
        MainMenu.newGameDialog = dialog
    end
end

-- The answer given, the saved game is reset. Not reset, the profile still holds it: one that was read only at the
-- answer (its disk came back meanwhile) is asked about again, the question now going by what was read; one that could
-- not be erased stays, the player told why, and the menu with it.
function MainMenuBeginNewGame(difficulty)
    if not MainMenu.ResetGame() then
        MainMenuRefresh()
        if MainMenu.SavedGameFoundAtReset() then
            MainMenuAskNewGame()
        end
        return
    end
    Game.SetDifficulty(difficulty)
    LeaveMenu()
    ActivateLocation("hall")
end

-- What is asked goes by what is on disk now: a saved game that was not read (its disk away at the start, say) is read
-- again first, and "Continue" shows for it.
function MainMenuNewGame(name, x, y, button)
    if MainMenu.newGameDialog then
        return
    end
    MainMenu.ReadSavedGame()
    MainMenuRefresh()
    MainMenuAskNewGame()
end

-- "Options": the music and sound volumes, heard at once while changed; Cancel puts back what they were, Accept
-- keeps them in the user settings.
local function ShowVolumes()
    local function Percent(volume)
        return string.format("%d%%", math.floor(volume * 100 + 0.5))
    end
    local music = GetSceneObject("options-music-value")
    if music then
        music:SetText(Percent(MainMenu.Settings.GetMusicVolume()))
    end
    local sound = GetSceneObject("options-sound-value")
    if sound then
        sound:SetText(Percent(MainMenu.Settings.GetSoundVolume()))
    end
end

local function Clamp(volume)
    return math.max(0, math.min(1, math.floor(volume * 10 + 0.5) / 10))
end

function MainMenuOptions(name, x, y, button)
    MainMenu.Settings.Begin()
    MainMenu.optionsOpen = true
    ShowVolumes()
    MainMenuShowEntries(false)
end

-- One step of a volume up or down, through the settings' getter and setter of that volume.
local function StepVolume(get, set, direction)
    set(Clamp(get() + direction * MainMenu.kVolumeStep))
    ShowVolumes()
end

function MainMenuOptionsLowerMusic(name, x, y, button)
    StepVolume(MainMenu.Settings.GetMusicVolume, MainMenu.Settings.SetMusicVolume, -1)
end

function MainMenuOptionsRaiseMusic(name, x, y, button)
    StepVolume(MainMenu.Settings.GetMusicVolume, MainMenu.Settings.SetMusicVolume, 1)
end

function MainMenuOptionsLowerSound(name, x, y, button)
    StepVolume(MainMenu.Settings.GetSoundVolume, MainMenu.Settings.SetSoundVolume, -1)
end

function MainMenuOptionsRaiseSound(name, x, y, button)
    StepVolume(MainMenu.Settings.GetSoundVolume, MainMenu.Settings.SetSoundVolume, 1)
end

local function CloseOptions()
    MainMenu.optionsOpen = false
    MainMenuShowEntries(true)
end

function MainMenuOptionsAccept(name, x, y, button)
    MainMenu.Settings.Accept()
    CloseOptions()
end

function MainMenuOptionsCancel(name, x, y, button)
    MainMenu.Settings.Cancel()
    CloseOptions()
end

-- "Credits": the roll, which ends in the main menu again with the game as it was (only the story's end completes it).
function MainMenuCredits(name, x, y, button)
    Credits = Credits or {}
    Credits.fromStoryEnd = false
    LeaveMenu()
    ActivateLocation("credits")
end

-- "Quit": the game ends (Escape asks first; the entry is the answer already given).
function MainMenuQuit(name, x, y, button)
    MainMenu.QuitGame()
end

-- The profile's name: the profile dialog, to choose, make or delete a profile.
function MainMenuProfile(name, x, y, button)
    ProfileManager.Invoke()
end
