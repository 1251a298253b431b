#pragma once

#include "core/Singleton.h"
#include "resources/Fwd.h"

#include <cstdint>

class CDevILImageFactory;

/// Decodes image files held in memory. One implementation per process, made on first use.
class CImageFactory : public SingletonFront<CImageFactory, CDevILImageFactory>
{
  public:
    static CImageFactory* Instance();

    virtual ~CImageFactory() = default;
    virtual void OnCreate() {}
    /// Decodes `size` bytes; the image owns its pixels. False and a null image when nothing decodes.
    /// Safe from any thread.
    virtual bool LoadImage(CImagePtr& image, const void* data, uint32_t size) = 0;
    /// The process-wide image lock (recursive), for callers that call the decoder themselves.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

/// Decodes with DevIL. DevIL's bound image is global state, so every call into it runs under the image lock.
class CDevILImageFactory : public SingletonBack<CImageFactory>
{
  public:
    CDevILImageFactory();
    bool LoadImage(CImagePtr& image, const void* data, uint32_t size) override;
    void Lock() override;
    void Unlock() override;
};
