#include "tasks/CTaskController.h"

#include "tasks/CGameTask.h"

CTaskController::CTaskController(CSceneObject* object, CGameTask* task) : m_sceneObject(object)
{
    SetTask(task);
}

CTaskController::~CTaskController()
{
    SetTask(nullptr);
    m_sceneObject = nullptr;
}

bool CTaskController::SetTask(CGameTask* task)
{
    if (task == m_task)
        return true;
    // A task being dropped cannot hand its controller another one from its OnExit or destructor.
    if (m_dropping)
        return false;
    if (CGameTask* old = m_task)
    {
        m_dropping = true;
        m_step = StepKind::Idle;
        old->OnExit();
        old->SetContext(nullptr);
        old->Dismiss(this);
        m_task = nullptr;
        delete old;
        m_dropping = false;
    }
    if (!task || !task->Assign(this))
        return !task;
    m_task = task;
    task->SetContext(this);
    m_step = StepKind::Entry;
    return true;
}

void CTaskController::Step(float dt)
{
    CGameTask* task = m_task;
    switch (m_step)
    {
    case StepKind::Idle:
        break;
    case StepKind::Entry:
        m_step = StepKind::Update;
        task->OnEntry();
        // The task may have handed the controller another task (or none) from its OnEntry.
        if (m_task == task)
            task->Update(dt);
        break;
    case StepKind::Update:
        task->Update(dt);
        break;
    }
}

bool CTaskController::Assign(IGameTaskHost*)
{
    return false;
}

bool CTaskController::Dismiss(IGameTaskHost*)
{
    return false;
}
