#pragma once

// Forward declarations of the task module.
class CGuidObject;
class IGameTaskHost;
class CGameTask;
class CCustomTask;
class ITaskManager;
class CTaskManager;
class CAbstractTaskManager;
class CQueueTaskManager;
class CParallelTaskManager;
class CSafetyParallelTaskManager;
class CSafetyParallelTaskManagerOwner;
class CAdvancedTaskManager;
class CAdvancedQueueTaskManager;
class CTaskCallback;
class CTaskController;
class CGameTaskManager;
class CGameTaskManagerListener;
class ITaskSceneLink;
class CTaskFactory;
class CWaitTask;
class CRandomWaitTask;
class CWaitInputTask;
class CWaitInputTimeoutTask;
class CInputWaitListener;

// Scene objects are only stored, compared and handed on here; the scene layer above defines them.
class CSceneObject;
