#pragma once

class CService;
class CServiceExecutive;

class CServiceExecutiveCallback
{
  public:
    virtual ~CServiceExecutiveCallback() = default;
    virtual void OnBeforeExecute(CServiceExecutive* executive, CService* service) = 0;
    virtual void OnAfterExecute(CServiceExecutive* executive, CService* service) = 0;
};

// Runs one service, between its callback's before and after notices.
class CServiceExecutive
{
  public:
    virtual ~CServiceExecutive() = default;
    virtual bool Execute(CService* service) = 0;

    /// Not owned; null for none.
    void SetCallback(CServiceExecutiveCallback* callback)
    {
        m_callback = callback;
    }
    CServiceExecutiveCallback* GetCallback() const
    {
        return m_callback;
    }

  protected:
    CServiceExecutiveCallback* m_callback = nullptr;
};

// Runs the service on the calling (main) thread.
class CSTServiceExecutive : public CServiceExecutive
{
  public:
    bool Execute(CService* service) override;
};
