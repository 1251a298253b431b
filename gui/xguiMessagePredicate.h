#pragma once

#include "core/CSystemEventPredicate.h"
#include "gui/xguiMessages.h"

// Matches GUI messages of one id (26 is the broadcast click); for the game's waiting tasks.
class xguiMessagePredicate : public CSystemEventPredicate
{
  public:
    explicit xguiMessagePredicate(int32_t messageId) : m_messageId(messageId)
    {
    }

    bool Match(const SystemEvent& event) const override
    {
        return event.type == kGuiMessageCategory && event.w0 == m_messageId;
    }

    int32_t GetMessageId() const
    {
        return m_messageId;
    }

  private:
    int32_t m_messageId;
};
