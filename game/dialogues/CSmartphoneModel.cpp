/*
 * Keeps the smartphone's task table read from an XML storage, the tasks handed to the player in
 * display order, and at most one pending incoming call or SMS. LoadStorage must run first: it
 * reads the string table, then the tasks whose title and description are looked up in it.
 * AddTaskNote and CompleteTask change the handed-out list and post SmartphoneEvent events for the
 * views. SetIncoming and OnAnswer move the incoming state from none to a call or SMS, from SMS to
 * an opened SMS, and back to none, running the stored script function at the end. Save and Load
 * move the handed-out list to and from the user settings, checking every name against the table.
 */
#include "game/dialogues/CSmartphoneModel.h"

#include "core/CParamValue.h"
#include "core/CSettingsManager.h"
#include "core/Log.h"
#include "core/SettingsSection.h"
#include "core/XmlAttributes.h"
#include "game/dialogues/SmartphoneEvents.h"
#include "game/interface/StorageStringTable.h"
#include "game/interface/uiScriptCalls.h"
#include "resources/StringTableHandler.h"

#include <tinyxml.h>

#include <set>

namespace
{

const char* const kChannel = "smartphone.model";
const char* const kSection = "smartphone";
const char* const kActualTasks = "actual_tasks";
const char* const kTaskName = "taskname";
const char* const kCompleted = "completed";

// Pairs the Answer event's key with OnAnswer.
SystemEventHandlerEntry<CSmartphoneModel> s_onAnswer(SmartphoneEvent::Answer::kKey, &CSmartphoneModel::OnAnswer);

} // namespace

CSmartphoneModel::CSmartphoneModel() : CGenericSystemEventListenerHandler<CSmartphoneModel>(0)
{
}

bool CSmartphoneModel::LoadStorage(const TiXmlElement* root)
{
    if (!root)
    {
        LogPrint(LOG_ERROR, kChannel, "Smartphone storage is invalid");
        return false;
    }
    // The order matters because LoadTasks resolves texts through m_strings. Since &&
    // short-circuits, tasks are not read when the string table fails.
    return LoadStringTable(root) && LoadTasks(root);
}

bool CSmartphoneModel::LoadStringTable(const TiXmlElement* root)
{
    const StringTable* table = UI::LoadStorageStringTable(root, "smartphone storage", kChannel);
    if (!table)
        return false;
    m_strings = table;
    return true;
}

bool CSmartphoneModel::LoadTasks(const TiXmlElement* root)
{
    const TiXmlElement* section = root->FirstChildElement("tasks");
    if (!section)
    {
        LogPrint(LOG_ERROR, kChannel, "Wrong smartphone storage format: 'tasks' section is missing");
        return false;
    }
    // Only the table is replaced; m_actual is left as is, so its names are looked up again in the
    // new table.
    m_tasks.clear();
    for (const TiXmlElement* task = section->FirstChildElement("task"); task; task = task->NextSiblingElement("task"))
    {
        Name name, image, title, description;
        // A task lacking any of the four attributes is skipped without a log, and the method still
        // returns true even when no task loads.
        if (!XmlReadNameAttribute(task, Name("name"), name) || !XmlReadNameAttribute(task, Name("image"), image) ||
            !XmlReadNameAttribute(task, Name("title"), title) ||
            !XmlReadNameAttribute(task, Name("description"), description))
            continue;
        // operator[] lets a repeated name overwrite the earlier record's image. Its title and
        // description are overwritten only when found in the string table, and its completion mark
        // is kept.
        SmartphoneTaskInfo& info = m_tasks[name];
        info.image = image.str();
        // The title attribute is a key into the string table; a missing key leaves the title
        // empty.
        if (const char* text = FindStringInTable(m_strings, title.c_str()))
            info.title = text;
        if (const char* text = FindStringInTable(m_strings, description.c_str()))
            info.description = text;
    }
    return true;
}

void CSmartphoneModel::SetIncoming(int32_t kind, const std::string& callback)
{
    // Any pending state, an opened SMS included, makes the request, callback and all, be dropped.
    if (m_incoming != IncomingNone)
        return;
    if (kind != IncomingCall && kind != IncomingSms)
        return;
    // The enum values 1 and 2 match the accepted kinds, so the cast is exact: kind 2 becomes
    // IncomingSms and posts the IncomingSms event.
    m_incoming = static_cast<IncomingState>(kind);
    m_callback = callback;
    if (kind == IncomingCall)
        SmartphoneEvent::Post(new SmartphoneEvent::IncomingCall());
    else
        SmartphoneEvent::Post(new SmartphoneEvent::IncomingSms());
}

void CSmartphoneModel::AddTaskNote(const std::string& text)
{
    const Name name(text);
    // An empty text gives an empty name. Only names defined in the table can be handed out.
    if (name.Empty() || m_tasks.find(name) == m_tasks.end())
        return;
    // A linear scan keeps the list free of duplicates; the list keeps the order of handing out
    // until CompleteTask sorts it.
    for (const Name& listed : m_actual)
        if (listed == name)
            return;
    m_actual.push_back(name);
    SmartphoneEvent::Post(new SmartphoneEvent::TaskAdded(DummyEvent(), name));
}

void CSmartphoneModel::CompleteTask(const std::string& text)
{
    const Name name(text);
    auto task = m_tasks.find(name);
    if (name.Empty() || task == m_tasks.end())
        return;
    // Only handed-out tasks can be completed. Completing an already completed task sorts the list
    // again and posts the event again.
    bool listed = false;
    for (const Name& entry : m_actual)
        listed = listed || entry == name;
    if (!listed)
        return;
    task->second.completed = true;
    SortTasks();
    SmartphoneEvent::Post(new SmartphoneEvent::TaskCompleted(DummyEvent(), name));
}

const SmartphoneTaskInfo* CSmartphoneModel::GetTask(Name name) const
{
    auto it = m_tasks.find(name);
    return it == m_tasks.end() ? nullptr : &it->second;
}

void CSmartphoneModel::SortTasks()
{
    // Completed tasks first, open ones after, each group in its previous order.
    TaskList open;
    // Example: [A open, B done, C open, D done]. A and C move to `open`, leaving [B, D], and the
    // splice gives [B, D, A, C]. A name missing from the table counts as open.
    for (auto it = m_actual.begin(); it != m_actual.end();)
    {
        auto task = m_tasks.find(*it);
        if (task == m_tasks.end() || !task->second.completed)
        {
            open.push_back(*it);
            it = m_actual.erase(it);
        }
        else
            ++it;
    }
    m_actual.splice(m_actual.end(), open);
}

bool CSmartphoneModel::OnAnswer(DummyEvent*, DummyEvent*)
{
    switch (m_incoming)
    {
    case IncomingSms:
        // The first answer to an SMS only opens it; its callback waits for the second answer.
        m_incoming = IncomingSmsOpen;
        SmartphoneEvent::Post(new SmartphoneEvent::SmsOpened());
        break;
    case IncomingCall:
    case IncomingSmsOpen: {
        // The state is set to none before the event and the callback because SetIncoming refuses
        // while anything is pending.
        m_incoming = IncomingNone;
        SmartphoneEvent::Post(new SmartphoneEvent::IncomingEnded());
        // Emptied before the call: the function may start the next call or SMS.
        const std::string callback = m_callback;
        m_callback.clear();
        if (!callback.empty())
            uiScript::CallLuaFunction(callback);
        break;
    }
    case IncomingNone:
        break;
    }
    return false;
}

void CSmartphoneModel::Reset()
{
    // The task table and the string table stay; only per-game state goes. No events are posted
    // here, so callers post their own.
    m_incoming = IncomingNone;
    m_callback.clear();
    m_actual.clear();
    for (auto& task : m_tasks)
        task.second.completed = false;
}

void CSmartphoneModel::Clear()
{
    // Read before Reset, which sets the state to none.
    const bool pending = m_incoming != IncomingNone;
    Reset();
    SmartphoneEvent::Post(new SmartphoneEvent::TasksReset());
    if (pending)
    {
        // The answer screen goes back to the list and the menu button stops blinking for what no longer waits.
        SmartphoneEvent::Post(new SmartphoneEvent::IncomingEnded());
        SmartphoneEvent::Post(new SmartphoneEvent::StopBlinking());
    }
}

bool CSmartphoneModel::Save()
{
    // Nothing is written before LoadStorage has filled both tables.
    if (!m_strings || m_tasks.empty())
        return false;
    Settings::Section* section = CSettingsManager::Instance()->ObtainSection(Name(kSection), Settings::USER);
    if (!section)
        return false;
    // Each element is a map of task name and completion, in display order. For example, [B done, A
    // open] gives two maps.
    ParamValueArray array;
    array.reserve(m_actual.size());
    for (const Name& name : m_actual)
    {
        ParamMap entry;
        entry[Name(kTaskName)].SetName(name);
        // Completion is read from the table entry, since the list holds only names.
        entry[Name(kCompleted)].SetBool(m_tasks[name].completed);
        CParamValue value;
        value.SetParams(entry);
        array.push_back(value);
    }
    // Also an empty list: a list saved earlier must not come back at the next restore.
    return section->SetArray(Name(kActualTasks), array);
}

bool CSmartphoneModel::Load()
{
    // Reset comes first, so the model is empty on every return path, and TasksReset is posted on
    // both paths so the views clear too.
    Reset();
    Settings::Section* section = CSettingsManager::Instance()->FindSection(Name(kSection), Settings::USER);
    const CParamValue* saved = section ? section->GetParam(kActualTasks) : nullptr;
    if (!m_strings || m_tasks.empty() || !saved)
    {
        SmartphoneEvent::Post(new SmartphoneEvent::TasksReset());
        return false;
    }
    SmartphoneEvent::Post(new SmartphoneEvent::TasksReset());
    const ParamValueArray* array = saved->TryGet<ParamValueArray>();
    // The views were already told to clear, and the model stays empty.
    if (!array)
    {
        LogPrint(LOG_WARN, kChannel, "Saved smartphone tasks skipped: '%s' is not an array", kActualTasks);
        return false;
    }
    // The first occurrence wins: a saved [A, B, A] restores [A, B], with A's completion taken from
    // its first element.
    std::set<Name> taken;
    for (size_t index = 0; index < array->size(); ++index)
    {
        const ParamMap* entry = (*array)[index].TryGet<ParamMap>();
        Name name;
        bool completed = false;
        if (!entry || !GetTypedParam(*entry, Name(kTaskName), name) ||
            !GetTypedParam(*entry, Name(kCompleted), completed))
        {
            LogPrint(LOG_WARN, kChannel, "Saved smartphone task %zu skipped: it is not a task record", index);
            continue;
        }
        auto task = m_tasks.find(name);
        if (task == m_tasks.end())
        {
            LogPrint(LOG_WARN, kChannel, "Saved smartphone task '%s' skipped: the storage lacks it", name.c_str());
            continue;
        }
        if (!taken.insert(name).second)
        {
            LogPrint(LOG_WARN, kChannel, "Saved smartphone task '%s' skipped: it is listed twice", name.c_str());
            continue;
        }
        // The saved order is kept as is; SortTasks is not run.
        m_actual.push_back(name);
        task->second.completed = completed;
        SmartphoneEvent::Post(new SmartphoneEvent::TaskAdded(DummyEvent(), name));
    }
    // True even when every element was skipped.
    return true;
}
