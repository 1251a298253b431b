#pragma once

#include "core/CSystemEventPredicate.h"
#include "gui/xguiMessages.h"

// Base of the predicates that read the header of GUI messages; other events never match.
class xguiMessageHeaderPredicate : public CSystemEventGenericPredicate<xguiMessageHeader>
{
  public:
    xguiMessageHeaderPredicate() : CSystemEventGenericPredicate<xguiMessageHeader>(kGuiMessageCategory)
    {
    }
};

// Matches GUI messages whose sender is the given widget id.
class xguiMessageSenderPredicate : public xguiMessageHeaderPredicate
{
  public:
    explicit xguiMessageSenderPredicate(int32_t senderId) : m_senderId(senderId)
    {
    }

    int32_t GetSenderId() const
    {
        return m_senderId;
    }

  protected:
    bool MatchHeader(const SystemEvent&, const xguiMessageHeader& header) const override
    {
        return header.sender == m_senderId;
    }

  private:
    int32_t m_senderId;
};
