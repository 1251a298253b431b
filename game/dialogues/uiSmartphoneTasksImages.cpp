/*
 * Animates each task handed to the player. OnTaskAdded builds a picture from the task's sprite and
 * queues, for each picture, a staggered wait, a slide in from the left edge, a one-second pause, a
 * drop towards the phone button and a count of the ended flight. The queues run side by side in
 * the panel's parallel task manager, which the game task manager updates. The wave counts are
 * shared between the panel and the last task of each queue. That task resets them once every
 * started picture has landed, so the next task starts again in the bottom row.
 */
#include "game/dialogues/uiSmartphoneTasksImages.h"

#include "game/dialogues/CSmartphoneModel.h"
#include "game/dialogues/CutsceneDialogParts.h"
#include "game/dialogues/SmartphoneEvents.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiPanel.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CQueueTaskManager.h"
#include "tasks/CTaskController.h"
#include "tasks/TaskTypeName.h"

namespace
{

// OnTaskAdded receives the task's name with each TaskAdded smartphone event.
SystemEventHandlerEntry<uiSmartphoneTasksImages> s_onTaskAdded(SmartphoneEvent::TaskAdded::kKey,
                                                               &uiSmartphoneTasksImages::OnTaskAdded);

// The y of each row, indexed by the picture's place in its wave: the first picture takes the
// bottom row at 452, the fourth the top row at 44.
constexpr float kRows[uiSmartphoneTasksImages::kWaveSize] = {452.0f, 316.0f, 180.0f, 44.0f};
constexpr float kTargetX = 29.0f;
constexpr float kTargetY = 650.0f;
// One degree in radians; it turns the tweened angle, kept in degrees, into the rotation the
// transform takes.
constexpr float kDegrees = 0.017453292f;

// A picture with its own copy of the sprite, deleted with it.
class TaskPicture : public xguiImageWidget
{
  public:
    // The sprite is copied because the fade sets the alpha on the picture's sprite; this way it
    // changes only this picture and not the sprite resource other widgets may draw.
    explicit TaskPicture(const hgeSprite& sprite) : m_sprite(std::make_unique<hgeSprite>(sprite))
    {
        SetSprite(m_sprite.get());
        SetSize(m_sprite->GetWidth(), m_sprite->GetHeight());
    }
    hgeSprite* Copy() const
    {
        return m_sprite.get();
    }

  private:
    std::unique_ptr<hgeSprite> m_sprite;
};

} // namespace

BRINDLEMOOR_TASK_TYPE(CSmartphoneWaitTask, "CSmartphoneWaitTask")
BRINDLEMOOR_TASK_TYPE(MoveImageHorizontallyTask, "MoveImageHorizontallyTask")
BRINDLEMOOR_TASK_TYPE(MoveImageToSmartphoneSpaceTask, "MoveImageToSmartphoneSpaceTask")
BRINDLEMOOR_TASK_TYPE(CheckOffsetIndexTask, "CheckOffsetIndexTask")

void CSmartphoneWaitTask::OnEntry()
{
    // Counting starts when the queue reaches the task, not when it is built, so the 1.0 pause
    // after the slide is measured from the slide's end.
    m_elapsed = 0.0f;
}

void CSmartphoneWaitTask::Update(float dt)
{
    m_elapsed += dt;
}

bool CSmartphoneWaitTask::IsFinished() const
{
    // A zero duration, as the first row's stagger has, finishes the task at once.
    return m_duration <= m_elapsed;
}

MoveImageHorizontallyTask::MoveImageHorizontallyTask(int32_t picture, float targetX, float y)
    : m_picture(picture), m_targetX(targetX), m_y(y)
{
    // The tweener reports its end to OnTweenComplete, which ends the task; the destructor unhooks
    // the listener again.
    m_tweener.AddListener(this);
}

MoveImageHorizontallyTask::~MoveImageHorizontallyTask()
{
    m_tweener.RemoveListener(this);
}

void MoveImageHorizontallyTask::OnEntry()
{
    xguiWidget* picture = xguiWidget::FindLiveWidget(m_picture);
    // A picture that is already gone gives a tween from the target to itself, so the task still
    // lasts its full duration and the queue keeps its timing.
    m_x = picture ? picture->GetPosition().x : m_targetX;
    tween::TweenerParam tween(500.0f, tween::kLinear, tween::kEaseOut);
    tween.AddProperty(&m_x, m_targetX);
    m_tweener.AddTween(tween);
}

void MoveImageHorizontallyTask::Update(float dt)
{
    m_tweener.Step(dt);
    // The tween steps on even without a picture, so the task still ends; only a live picture is
    // moved.
    if (xguiWidget* picture = xguiWidget::FindLiveWidget(m_picture))
        picture->SetPosition(m_x, m_y);
}

void MoveImageHorizontallyTask::OnTweenComplete(const tween::TweenerParam&)
{
    m_done = true;
}

MoveImageToSmartphoneSpaceTask::MoveImageToSmartphoneSpaceTask(xguiImageWidget* picture, float targetX, float targetY)
    : m_picture(picture ? picture->GetId() : 0), m_targetX(targetX), m_targetY(targetY)
{
    m_tweener.AddListener(this);
}

MoveImageToSmartphoneSpaceTask::~MoveImageToSmartphoneSpaceTask()
{
    m_tweener.RemoveListener(this);
    // The picture is looked up by its id, so a picture the widget tree has already deleted is not
    // deleted a second time.
    delete xguiWidget::FindLiveWidget(m_picture);
}

void MoveImageToSmartphoneSpaceTask::OnEntry()
{
    xguiWidget* picture = xguiWidget::FindLiveWidget(m_picture);
    m_y = picture ? picture->GetPosition().y : m_targetY;
    tween::TweenerParam fall(500.0f, tween::kLinear, tween::kEaseOut);
    fall.AddProperty(&m_y, m_targetY);
    fall.AddProperty(&m_angle, -21.0f);
    fall.AddProperty(&m_scale, 0.3f);
    tween::TweenerParam fade(500.0f, tween::kExpo, tween::kEaseIn);
    fade.AddProperty(&m_alpha, 0.1f);
    // Both tweens last 500; whichever reports its end first sets m_done, and the queue moves on
    // from that point.
    m_tweener.AddTween(fall);
    m_tweener.AddTween(fade);
}

void MoveImageToSmartphoneSpaceTask::Update(float dt)
{
    m_tweener.Step(dt);
    // The cast is needed to reach the sprite; a picture that is gone, or is not an image widget,
    // is skipped.
    auto* picture = dynamic_cast<xguiImageWidget*>(xguiWidget::FindLiveWidget(m_picture));
    if (!picture)
        return;
    // x stays at the target while y falls; the transform is then built from the new position, with
    // the tilt and the shrink added.
    picture->SetPosition(m_targetX, m_y);
    EX::Transform transform(picture->GetPosition());
    transform.SetRotation(m_angle * kDegrees);
    transform.SetScale(m_scale, m_scale);
    picture->SetTransform(transform);
    CutsceneDialogAlpha::SetSprite(picture->GetSprite(), m_alpha);
}

void MoveImageToSmartphoneSpaceTask::OnExit()
{
    // The picture is only hidden here; it is deleted later, together with the task.
    if (xguiWidget* picture = xguiWidget::FindLiveWidget(m_picture))
        picture->SetVisible(false);
}

void MoveImageToSmartphoneSpaceTask::OnTweenComplete(const tween::TweenerParam&)
{
    m_done = true;
}

void CheckOffsetIndexTask::OnEntry()
{
    m_entered = true;
}

void CheckOffsetIndexTask::Update(float)
{
}

void CheckOffsetIndexTask::OnExit()
{
    // An exit without a matching entry counts nothing, and m_entered is cleared so that a repeated
    // exit is counted only once.
    if (!m_entered || !m_wave)
        return;
    m_entered = false;
    ++m_wave->finished;
    // Example: three pictures started; when the third one lands, finished is 3 and equals started,
    // so both go back to 0 and the next task takes the bottom row again.
    if (m_wave->finished == m_wave->started)
        *m_wave = SmartphoneTaskWave();
}

uiSmartphoneTasksImages::uiSmartphoneTasksImages()
    : CGenericSystemEventListenerHandler<uiSmartphoneTasksImages>(0), m_root(new xguiPanel()),
      m_wave(std::make_shared<SmartphoneTaskWave>()), m_tasks(new CSafetyParallelTaskManager(this))
{
    AdoptRoot(m_root);
    m_root->SetPosition(0.0f, 0.0f);
    m_root->SetSize(200.0f, 768.0f);
    m_root->SetZOrder(19);
    m_tasks->SetUnfinishedMode(true);
    // When the game task manager refuses the manager, it is deleted and m_tasks stays null, so
    // OnTaskAdded adds nothing for as long as the panel lives.
    if (!CGameTaskManager::Instance()->AddTask(m_tasks))
    {
        m_tasks->SetOwner(nullptr);
        delete m_tasks;
        m_tasks = nullptr;
    }
}

uiSmartphoneTasksImages::~uiSmartphoneTasksImages()
{
    if (m_tasks)
    {
        // The pictures go now, while the tree they hang in still exists.
        m_tasks->SetOwner(nullptr);
        m_tasks->Clear();
        // The game task manager may already be gone; only a live one is told to drop the task.
        if (CGameTaskManager* tasks = CGameTaskManager::InstancePointer())
            tasks->UnregisterTask(m_tasks);
        m_tasks = nullptr;
    }
}

xguiWidget* uiSmartphoneTasksImages::GetTransformWidget()
{
    return m_root;
}

void uiSmartphoneTasksImages::OnTaskManagerDestroyed(CSafetyParallelTaskManager* manager)
{
    // Every use of the manager checks m_tasks, so once this runs the panel never touches the
    // manager again.
    if (manager == m_tasks)
        m_tasks = nullptr;
}

void uiSmartphoneTasksImages::OnDetach()
{
    if (m_tasks)
        m_tasks->Clear();
    *m_wave = SmartphoneTaskWave();
}

xguiImageWidget* uiSmartphoneTasksImages::CreateTaskImage(const std::string& sprite)
{
    if (sprite.empty())
        return nullptr;
    const hgeSprite* source = Resources::GetSprite(ResourceName(sprite));
    if (!source)
        return nullptr;
    auto* picture = new TaskPicture(*source);
    picture->SetZOrder(1);
    m_root->AddChild(picture);
    return picture;
}

bool uiSmartphoneTasksImages::OnTaskAdded(DummyEvent*, Name* task)
{
    // A detached panel, a missing manager or a fifth task in the same wave gives no picture.
    if (!IsAttached() || !task || m_wave->started >= kWaveSize || !m_tasks)
        return false;
    const SmartphoneTaskInfo* info = CSmartphoneModel::Instance()->GetTask(*task);
    if (!info)
        return false;
    xguiImageWidget* picture = CreateTaskImage(info->image);
    if (!picture)
        return false;
    // Example: with two pictures started, this one takes row 2 at y 180. It waits 1.0, slides from
    // just off the left edge (x = -width) to 29, pauses 1.0 and drops to 650.
    const int32_t row = m_wave->started;
    const float y = kRows[row];
    picture->SetPosition(-picture->GetWidth(), y);

    auto* queue = new CQueueTaskManager();
    queue->AddTask(new CSmartphoneWaitTask(0.5f * static_cast<float>(row)));
    queue->AddTask(new MoveImageHorizontallyTask(picture->GetId(), kTargetX, y));
    queue->AddTask(new CSmartphoneWaitTask(1.0f));
    queue->AddTask(new MoveImageToSmartphoneSpaceTask(picture, kTargetX, kTargetY));
    queue->AddTask(new CheckOffsetIndexTask(m_wave));
    // On refusal the started count is not raised, so the row stays free for the next task.
    if (!m_tasks->AddTask(queue))
    {
        delete queue; // the picture goes with its task
        return false;
    }
    ++m_wave->started;
    return false;
}
