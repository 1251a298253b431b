#pragma once

#include "core/CSystemEventHandler.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

class TiXmlElement;
struct StringTable;
struct DummyEvent;

/// One task of the smartphone's table.
struct SmartphoneTaskInfo
{
    std::string image; ///< sprite resource name of the task's picture
    std::string title;
    std::string description;
    bool completed = false;
};

// The data behind the smartphone: the tasks its storage document defines, the tasks handed to the player in
// display order with their completion, and at most one pending incoming call or SMS with the script function that
// runs when it is answered. Views follow it through the smartphone events (SmartphoneEvents.h); the game profile
// saves and restores the handed-out list in the "user" settings section "smartphone". Created on first use,
// destroyed at process exit. Main thread only.
class CSmartphoneModel : public Singleton<CSmartphoneModel, SingletonBehavior::SelfDestroy>,
                         public CGenericSystemEventListenerHandler<CSmartphoneModel>
{
  public:
    enum IncomingState : int32_t
    {
        IncomingNone = 0,
        IncomingCall = 1,
        IncomingSms = 2,
        IncomingSmsOpen = 3
    };

    using TaskMap = std::map<Name, SmartphoneTaskInfo>;
    using TaskList = std::list<Name>;

    ~CSmartphoneModel() override = default;

    /// Reads the storage document's root: its string table, then its tasks (which replace the table; the
    /// handed-out list stays). True when both were read; every fault is logged on "smartphone.model".
    bool LoadStorage(const TiXmlElement* root);

    /// Kind 1 a call, kind 2 an SMS: accepted only while nothing is pending (posts 52:0 or 52:1).
    void SetIncoming(int32_t kind, const std::string& callback);
    /// Hands a known task to the player once (posts 52:6).
    void AddTaskNote(const std::string& name);
    /// Marks a handed-out task completed and moves the completed ones first (posts 52:7).
    void CompleteTask(const std::string& name);

    /// The task record, or null when the table lacks the name.
    const SmartphoneTaskInfo* GetTask(Name name) const;
    IncomingState GetIncomingState() const
    {
        return m_incoming;
    }
    const std::string& GetIncomingCallback() const
    {
        return m_callback;
    }
    void ClearIncomingCallback()
    {
        m_callback.clear();
    }
    const TaskList& GetActualTasks() const
    {
        return m_actual;
    }
    const TaskMap& GetTasks() const
    {
        return m_tasks;
    }

    /// Writes the handed-out list as "actual_tasks" (an empty list writes an empty array). False, writing
    /// nothing, before the storage has loaded.
    bool Save();
    /// Clears the model and restores the list written by Save (posts 52:8, then 52:6 per task). Each known name
    /// is taken once; unknown names and damaged elements are skipped with a warning.
    bool Load();
    /// Empties the model for a game that starts anew: the handed-out list and its completion marks go (posts 52:8),
    /// and a waiting call or SMS is dropped without its callback (posts 52:2 and 52:9).
    void Clear();

    /// Handler of 52:5: opens a waiting SMS, or ends a call or an open SMS and runs its callback.
    bool OnAnswer(DummyEvent* header, DummyEvent* payload);

  private:
    friend class Singleton<CSmartphoneModel, SingletonBehavior::SelfDestroy>;
    CSmartphoneModel();

    bool LoadStringTable(const TiXmlElement* root);
    bool LoadTasks(const TiXmlElement* root);
    void SortTasks();
    void Reset();

    const StringTable* m_strings = nullptr; // not owned
    IncomingState m_incoming = IncomingNone;
    std::string m_callback;
    TaskMap m_tasks;
    TaskList m_actual;
};
