#pragma once

#include "core/CSystemEventListener.h"

#include <cstdint>

// What the main loop does with the quit events after each pump of the event sources. A quit query (the window's close,
// a SIGTERM through SDL, or RequestQuit) that no listener stopped, with its confirm byte set, is answered with the quit
// event, which the next pump dispatches; the quit event, once every listener has seen it, ends the loop. Its two
// listeners join the system event manager for the object's life. Main thread only.
class CMainLoopQuit
{
  public:
    CMainLoopQuit() = default;
    CMainLoopQuit(const CMainLoopQuit&) = delete;
    CMainLoopQuit& operator=(const CMainLoopQuit&) = delete;

    /// After a pump: true when the quit event was dispatched (the loop ends); otherwise a confirmed quit query seen in
    /// the pump is answered with the quit event, and any query is forgotten.
    bool AfterPump();

  private:
    // Sees every event first; fires on the quit event.
    class QuitListener : public CSystemEventListener
    {
      public:
        QuitListener() : CSystemEventListener(-10000000)
        {
        }
        void OnSystemEvent(SystemEvent& event) override;
        bool fired = false;
    };
    // Sees a quit query only when no other listener stopped it.
    class QueryListener : public CSystemEventListener
    {
      public:
        QueryListener() : CSystemEventListener(10000000)
        {
        }
        void OnSystemEvent(SystemEvent& event) override;
        uint8_t flag = 0;
        uint8_t confirm = 0;
        bool received = false;
    };

    QuitListener m_quit;
    QueryListener m_query;
};
