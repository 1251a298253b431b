/*
 * Decodes image bytes with DevIL behind the image factory interface. DevIL works on one globally
 * bound image, so every DevIL call runs under a single process-wide recursive lock. LoadImage
 * holds that lock throughout, while CDevILImageData, which names one DevIL image, takes it again
 * in its constructor, destructor and GetData. A decode identifies the file type from the bytes and
 * loads them into a fresh DevIL image. It then pads the rows, swaps red and blue to the preferred
 * order, and copies the pixels into owned data, so the DevIL image can be deleted when LoadImage
 * returns.
 */
#include "resources/CImageFactory.h"

#include "core/Log.h"
#include "resources/CImage.h"
#include "resources/ImageSignature.h"

#include <IL/il.h>
#include <IL/ilu.h>

#include <mutex>

namespace
{
const char* const kChannel = "io.image.loader.devil";

enum Kind : uint32_t
{
    KindNone = 0,
    KindRgb = 1,
    KindRgba = 2,
    KindBgr = 3,
    KindBgra = 4,
    KindLuminance = 5,
    KindAlpha = 6,
    KindLuminanceAlpha = 7
};

// A function-local static, so the lock exists at its first use from any thread. It is recursive
// because GetData and the CDevILImageData constructor and destructor lock again while LoadImage
// already holds it.
std::recursive_mutex& ImageLock()
{
    static std::recursive_mutex lock;
    return lock;
}

struct ScopedImageLock
{
    ScopedImageLock()
    {
        ImageLock().lock();
    }
    ~ScopedImageLock()
    {
        ImageLock().unlock();
    }
    ScopedImageLock(const ScopedImageLock&) = delete;
    ScopedImageLock& operator=(const ScopedImageLock&) = delete;
};

// Any other DevIL format maps to KindNone, which makes the whole packed format 0.
uint32_t KindOf(ILint format)
{
    switch (format)
    {
    case IL_RGB:
        return KindRgb;
    case IL_RGBA:
        return KindRgba;
    case IL_BGR:
        return KindBgr;
    case IL_BGRA:
        return KindBgra;
    case IL_LUMINANCE:
        return KindLuminance;
    case IL_ALPHA:
        return KindAlpha;
    case IL_LUMINANCE_ALPHA:
        return KindLuminanceAlpha;
    default:
        return KindNone;
    }
}

uint32_t ComponentTypeOf(ILint type)
{
    switch (type)
    {
    case IL_FLOAT:
        return 1;
    case IL_UNSIGNED_BYTE:
        return 2;
    case IL_UNSIGNED_SHORT:
        return 3;
    case IL_UNSIGNED_INT:
        return 4;
    default:
        return 0;
    }
}

// Example: IL_RGBA with IL_UNSIGNED_BYTE gives 2 × 65536 + 2 = 131074; an unknown kind or
// component type gives 0.
uint32_t PixelFormat(ILint format, ILint type)
{
    const uint32_t kind = KindOf(format);
    const uint32_t component = ComponentTypeOf(type);
    return kind == KindNone || component == 0 ? 0 : kind * 65536u + component;
}

/// A DevIL image seen through the image data interface; lives only while one image is decoded.
class CDevILImageData : public CReferenceImageData
{
  public:
    CDevILImageData()
    {
        ScopedImageLock lock;
        m_name = ilGenImage();
    }
    ~CDevILImageData() override
    {
        ScopedImageLock lock;
        ilDeleteImage(m_name);
    }

    // The caller must hold the image lock, because binding changes DevIL's global current image.
    void Bind() const
    {
        ilBindImage(m_name);
    }

    /// Reads the bound image's description.
    void ReadInformation()
    {
        m_format = PixelFormat(ilGetInteger(IL_IMAGE_FORMAT), ilGetInteger(IL_IMAGE_TYPE));
        m_width = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_WIDTH));
        m_height = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_HEIGHT));
        m_size = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_SIZE_OF_DATA));
        // The pitch counts only pixel bytes. Example: after the padding in LoadImage widens width
        // 5 to 8 at 3 bytes per pixel, this gives 24.
        m_pitch = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL)) * m_width;
    }

    uint32_t GetFormat() const override
    {
        return m_format;
    }
    uint32_t GetWidth() const override
    {
        return m_width;
    }
    uint32_t GetHeight() const override
    {
        return m_height;
    }
    uint32_t GetSize() const override
    {
        return m_size;
    }
    uint32_t GetPitch() const override
    {
        return m_pitch;
    }
    const uint8_t* GetData() const override
    {
        // Binds before reading, because ilGetData returns the pixels of whichever image is bound.
        ScopedImageLock lock;
        Bind();
        return ilGetData();
    }

  private:
    ILuint m_name = 0;
    uint32_t m_format = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_size = 0;
    uint32_t m_pitch = 0;
};

void InitialiseDevIL()
{
    // A counter rather than a flag: each factory construction increments it under the lock, and
    // only the call that finds 0 initialises DevIL.
    static int s_initialised = 0;
    ScopedImageLock lock;
    if (s_initialised++ > 0)
        return;
    ilInit();
    iluInit();
    ilEnable(IL_ORIGIN_SET);
    ilDisable(IL_BLIT_BLEND);
    // The clear colour fills the canvas space that iluEnlargeCanvas adds.
    ilClearColour(0, 0, 0, 0);
    // Upper-left origin keeps rows top first, as CImageData promises. Upper-left placement leaves
    // the enlarged canvas's new space to the right and below.
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    iluImageParameter(ILU_PLACEMENT, ILU_UPPER_LEFT);
}
} // namespace

CImageFactory* CImageFactory::Instance()
{
    // The first use may come from a loader thread while the main thread makes a texture.
    static std::mutex creation;
    // Holding the mutex across the check and the creation means only one caller creates the
    // instance and calls OnCreate; every later caller gets the existing instance.
    std::lock_guard<std::mutex> lock(creation);
    using Front = SingletonFront<CImageFactory, CDevILImageFactory>;
    if (CImageFactory* existing = Front::InstancePointer())
        return existing;
    CImageFactory* factory = Front::Instance();
    factory->OnCreate();
    return factory;
}

CDevILImageFactory::CDevILImageFactory()
{
    InitialiseDevIL();
}

void CDevILImageFactory::Lock()
{
    ImageLock().lock();
}

void CDevILImageFactory::Unlock()
{
    ImageLock().unlock();
}

bool CDevILImageFactory::LoadImage(CImagePtr& image, const void* data, uint32_t size)
{
    // Cleared first, so every false return leaves a null image.
    image.reset();
    if (!data || size == 0)
        return false;
    // The type comes from the leading bytes, never from the decoder's own guess, so no other decoder ever
    // sees the bytes; the size is checked before anything is allocated for the pixels.
    ImageFileInfo info;
    const char* problem = nullptr;
    if (!IdentifyImageFile(data, size, info, problem))
    {
        LogPrint(LOG_ERROR, kChannel, "Unable to load image. Error message: \"%s\"", problem);
        return false;
    }
    // Any identified type other than PNG is loaded as JPEG.
    const ILenum fileType = info.type == ImageFileType::Png ? IL_PNG : IL_JPG;
    // Held until the function returns, covering the load, padding, conversion and copy. devil,
    // declared after the lock, is destroyed while the lock is still held.
    ScopedImageLock lock;
    boost::intrusive_ptr<CDevILImageData> devil(new CDevILImageData());
    devil->Bind();
    if (!ilLoadL(fileType, data, size))
    {
        LogPrint(LOG_ERROR, kChannel, "Unable to load image. Error message: \"%s\"", iluErrorString(ilGetError()));
        return false;
    }

    // Rows of whole 4-byte words: widen the canvas; the new columns stay transparent black.
    const ILint bytesPerPixel = ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL);
    const ILint width = ilGetInteger(IL_IMAGE_WIDTH);
    // Padding is skipped when a pixel is a multiple of 4 bytes or the width is a multiple of 4.
    // Example: width 5 at 3 bytes per pixel becomes (5 + 3) / 4 × 4 = 8 columns, 24 bytes a row.
    if (bytesPerPixel % 4 != 0 && width % 4 != 0)
        iluEnlargeCanvas(static_cast<ILuint>((width + 3) / 4 * 4), static_cast<ILuint>(ilGetInteger(IL_IMAGE_HEIGHT)),
                         static_cast<ILuint>(ilGetInteger(IL_IMAGE_DEPTH)));

    // Read after the padding, so width, size and pitch describe the widened image.
    devil->ReadInformation();
    const ILint type = ilGetInteger(IL_IMAGE_TYPE);
    // The kind is the high half of the packed format; a format of 0 gives kind 0 and no
    // conversion.
    const uint32_t kind = devil->GetFormat() >> 16;
    // Orders 0 and 1 want red first, 2 and 3 blue first. Only the three- and four-channel colour
    // kinds are swapped, and the component type is kept.
    const bool redFirst = GetPreferredChannelOrder() < 2;
    ILenum target = 0;
    if (redFirst && kind == KindBgr)
        target = IL_RGB;
    else if (redFirst && kind == KindBgra)
        target = IL_RGBA;
    else if (!redFirst && kind == KindRgb)
        target = IL_BGR;
    else if (!redFirst && kind == KindRgba)
        target = IL_BGRA;
    // If the conversion fails, the image keeps its decoded order. After a success the description
    // is read again, because the format changed.
    if (target != 0 && ilConvertImage(target, static_cast<ILenum>(type)))
        devil->ReadInformation();

    image = new CImage();
    image->SetData(devil);
    // Swaps the DevIL-backed data for an owned copy, so the image no longer refers to devil, whose
    // DevIL image is deleted at return.
    CreateOwnImageData(*image);
    return true;
}
