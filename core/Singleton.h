#pragma once

#include <cstdlib>

enum class SingletonBehavior
{
    SelfDestroy,
    DoNotSelfDestroy
};

// Process-wide instance of T created on first use. T derives from Singleton<T, ...>, has a virtual
// destructor and may override Initialize(), which runs once right after construction.
// A self-destroying singleton is deleted at process exit, in reverse order of creation;
// a do-not-self-destroy singleton is deleted by its owner through DestroyInstance().
template <class T, SingletonBehavior Behavior = SingletonBehavior::SelfDestroy> class Singleton
{
  public:
    static T* Instance()
    {
        if (s_instance)
            return s_instance;
        T* instance = new T();
        s_instance = instance;
        instance->Initialize();
        return instance;
    }

    /// The instance, or null when none exists; never creates one.
    static T* InstancePointer()
    {
        return s_instance;
    }

    /// Deletes the instance (when there is one); a later Instance() creates a fresh one.
    static void DestroyInstance()
    {
        T* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }

    virtual ~Singleton()
    {
        if (s_instance == this)
            s_instance = nullptr;
    }

    virtual void Initialize()
    {
    }

  protected:
    Singleton()
    {
        if constexpr (Behavior == SingletonBehavior::SelfDestroy)
            std::atexit(&DestroyAtExit);
    }

  private:
    static void DestroyAtExit()
    {
        DestroyInstance();
    }

    static inline T* s_instance = nullptr;
};

// An interface class (the front) whose Instance() creates the one implementation (the back) bound to it.
template <class Front, class Back, SingletonBehavior Behavior = SingletonBehavior::SelfDestroy> class SingletonFront
{
  public:
    static Front* Instance()
    {
        if (s_instance)
            return s_instance;
        Back* back = new Back();
        s_instance = back;
        back->Initialize();
        if constexpr (Behavior == SingletonBehavior::SelfDestroy)
            if (!s_registered)
            {
                s_registered = true;
                std::atexit(&DestroyInstance);
            }
        return s_instance;
    }

    static Front* InstancePointer()
    {
        return s_instance;
    }

    static void DestroyInstance()
    {
        Front* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }

  private:
    static inline Front* s_instance = nullptr;
    static inline bool s_registered = false;
};

// Base of the implementation bound to a SingletonFront.
template <class Front> class SingletonBack : public Front
{
  public:
    virtual void Initialize()
    {
    }
};
