#pragma once

struct lua_State;

// The script modules in the order Open registers them. Later rows may rely on every row before them, and a later
// registration replaces an earlier global of the same name.
enum class ScriptModule : int
{
    TraceGarbageCollection = 1, // global function TraceGarbageCollection
    DeveloperLevel = 2,         // global function GetDeveloperLevel
    RushBlockerTable = 3,       // table RushBlocker
    HiddenObjectTable = 4,      // table HiddenObject
    TraceOff = 5,               // no names: tracing is off after every Open
    Box2Class = 6,
    Box2iClass = 7,
    Vector2Class = 8,
    Vector2iClass = 9,
    NameClass = 10,
    ResourceClass = 11,
    TransformClass = 12,
    TransformNodeClass = 13, // GetTransformRoot and TransformNode
    TransformObjectClass = 14,
    GuidClass = 15,
    ColorClass = 16,
    ParamsClasses = 17, // Params, ParamValue, ParamValueArray, ParamValueMap
    DisplayObjectClass = 18,
    TaskClass = 19, // Task, RegisterTask, UnregisterTask, FindTask, CreateTask
    QueueTaskManagerClass = 20,
    ParallelTaskManagerClass = 21,
    AdvancedTaskManagerClass = 22,
    ScriptTaskClasses = 23,   // ScriptTask and ScriptTaskTrace
    SceneTable = 24,          // table Scene and the scene-object classes
    AttributeClasses = 25,    // the attribute classes and table Attributes
    LogFunctions = 26,        // log and severity
    SettingsTable = 27,       // table Settings
    RandomFunctions = 28,     // rand, rand_int, rand_seed
    ScriptLoading = 29,       // include, loadscript, system.purge
    HiddenObjectCollect = 30, // global function HiddenObjectCollect
    InventoryTable = 31,
    HintTable = 32,        // table Hint and HintAction
    DialogClasses = 33,    // ScriptWidget, ScriptDialog, ModalResult, modalResult
    ComponentClasses = 34, // component classes, query enumerations and functions
    TweenClasses = 35      // Tween, TweenProperty, TweenerParam, Tweener
};

constexpr int kScriptModuleCount = 35;

// The fixed table of module registrations. The script library fills rows 1 to 5, 10, 11 and 26 to 29; the
// libraries above it fill theirs at start-up, before the script system opens its state (tests fill rows with
// doubles). An empty row is skipped and keeps its place. Main thread only.
namespace ScriptModules
{

/// Registers one module's script names on `state` (the state being opened; the script system's public handle is
/// not set yet).
using Registration = void (*)(lua_State* state);

/// Fills a row; null empties it.
void SetRegistration(ScriptModule row, Registration registration);
Registration GetRegistration(ScriptModule row);
/// Puts every row back as the script library fills it (the others empty).
void RestoreDefaults();
/// Runs every filled row in order.
void RegisterAll(lua_State* state);

} // namespace ScriptModules
