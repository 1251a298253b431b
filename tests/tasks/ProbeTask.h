#pragma once

#include "tasks/CCustomTask.h"

#include <functional>
#include <string>
#include <vector>

namespace TaskTest
{

// What the probes saw, one line per call: "<tick> <label>.<call>", the tick set by the test.
struct Journal
{
    int tick = 0;
    std::vector<std::string> lines;

    void Note(const std::string& label, const char* call)
    {
        lines.push_back(std::to_string(tick) + " " + label + "." + call);
    }
    /// The lines of one tick, without the tick prefix.
    std::vector<std::string> At(int atTick) const
    {
        std::vector<std::string> picked;
        const std::string prefix = std::to_string(atTick) + " ";
        for (const std::string& line : lines)
            if (line.compare(0, prefix.size(), prefix) == 0)
                picked.push_back(line.substr(prefix.size()));
        return picked;
    }
};

using Lines = std::vector<std::string>;

/// The time step of the game's update ticks.
constexpr float kTickDt = 1.0f / 30.0f;

/// Marks the journal with `tick` and updates the task (a manager, usually) once.
inline void Tick(CGameTask& task, Journal& journal, int tick)
{
    journal.tick = tick;
    task.Update(kTickDt);
}

// A task recording every call: entry, update, exit, destruction. It finishes once it has been updated
// `updatesToFinish` times since its entry (0 or less: never). Hooks run after the call is recorded.
class ProbeTask : public CCustomTask
{
  public:
    ProbeTask(Journal* journal, std::string label, int updatesToFinish = 1)
        : m_journal(journal), m_label(std::move(label)), m_updatesToFinish(updatesToFinish)
    {
    }
    ~ProbeTask() override
    {
        m_journal->Note(m_label, "destroyed");
    }

    static const StringEdict<0>& TypeName()
    {
        static const StringEdict<0> s_name("ProbeTask");
        return s_name;
    }
    const StringEdict<0>& GetType() const override
    {
        return TypeName();
    }
    void OnEntry() override
    {
        m_updates = 0;
        m_journal->Note(m_label, "entry");
        if (onEntry)
            onEntry();
    }
    void Update(float dt) override
    {
        ++m_updates;
        lastDt = dt;
        m_journal->Note(m_label, "update");
        if (onUpdate)
            onUpdate();
    }
    bool IsFinished() const override
    {
        return m_updatesToFinish > 0 && m_updates >= m_updatesToFinish;
    }
    void OnExit() override
    {
        m_journal->Note(m_label, "exit");
        if (onExit)
            onExit();
    }

    std::function<void()> onEntry;
    std::function<void()> onUpdate;
    std::function<void()> onExit;
    float lastDt = 0.0f;

  private:
    Journal* m_journal;
    std::string m_label;
    int m_updatesToFinish;
    int m_updates = 0;
};

} // namespace TaskTest
