#include "media/hgexNewVideo.h"

#include "media/VideoRecord.h"
#include "media/hgexVideoManager.h"
#include "resources/DataSource.h"
#include "resources/MountPoint.h"

hgexNewVideo::hgexNewVideo() : hgeSprite(-1, 0.0f, 0.0f, 0.0f, 0.0f)
{
}

hgexNewVideo::~hgexNewVideo()
{
    Close();
}

void hgexNewVideo::Close()
{
    if (!m_record)
        return;
    CloseVideoRecord(m_record.get());
    m_record.reset();
    // The closed clip's texture is freed: the sprite must not keep its handle.
    SetTexture(-1);
    SetRegion(0.0f, 0.0f, 0.0f, 0.0f);
}

bool hgexNewVideo::Load(const std::string& name)
{
    Close();
    if (name.empty() || !DataSource::Instance()->Resolve(name.c_str()))
        return false;
    m_record.reset(hgexVideoManager::Instance()->OpenClip(name));
    int32_t width = 0, height = 0;
    if (m_record && GetVideoClipSize(m_record.get(), width, height))
    {
        SetTexture(m_record->texture);
        SetRegion(0.0f, 0.0f, float(width), float(height));
        return true;
    }
    SetTexture(-1);
    SetRegion(0.0f, 0.0f, 0.0f, 0.0f);
    return false;
}
