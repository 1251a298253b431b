#include "tasks/CWaitInputTask.h"

CWaitInputTask::CWaitInputTask() : CSystemEventListener(false, 0), m_predicate(MakeInputPredicate())
{
}

const StringEdict<0>& CWaitInputTask::TypeName()
{
    static const StringEdict<0> s_name("WaitInputTask");
    return s_name;
}

const StringEdict<0>& CWaitInputTask::GetType() const
{
    return TypeName();
}

void CWaitInputTask::OnEntry()
{
    m_done = false;
    Register();
}

void CWaitInputTask::Update(float)
{
}

bool CWaitInputTask::IsFinished() const
{
    return m_done;
}

void CWaitInputTask::OnExit()
{
    if (IsRegistered())
        Unregister();
}

void CWaitInputTask::OnSystemEvent(SystemEvent& event)
{
    if (m_predicate->Match(event))
        m_done = true;
}

SystemEventPredicatePtr CWaitInputTask::MakeInputPredicate()
{
    auto predicate = new CSystemEventCompositePredicate(CSystemEventCompositePredicate::Any);
    predicate->Add(new CSystemEventTypePredicate(SystemEventType::MouseButton));
    predicate->Add(new CSystemEventTypePredicate(SystemEventType::Key));
    return predicate;
}
