/*
 * Runs the splash sequence as a display object. Begin resets the provider's queue and attaches the
 * screen. Update pulls frames one by one into the shared sprite view and turns a pending skip into
 * a fade-out. End forgets the provider and detaches. Only sprite-kind frames get a view.
 */
#include "game/flow/SplashScreen.h"

#include "game/flow/SplashFrame.h"
#include "game/flow/SplashFrameProvider.h"
#include "game/flow/SplashSpriteFrameView.h"

namespace Splash
{

Screen::Screen() : CDisplayObject(kLayerIndex)
{
}

Screen::~Screen()
{
    Stop();
}

void Screen::ShowNextFrame()
{
    // The outgoing view gives up its frame first, so the shared view never keeps one from an
    // earlier run.
    if (m_view)
        m_view->SetFrame(nullptr);
    if (m_skipAll || !m_provider)
    {
        m_frame = nullptr;
        m_view = nullptr;
    }
    else
    {
        m_frame = m_provider->PopFront();
        m_view = m_frame && m_frame->GetKind() == Frame::kSpriteKind ? &SpriteFrameView::Shared() : nullptr;
    }
    if (m_view)
        m_view->SetFrame(m_frame);
    m_skip = false;
}

void Screen::Stop()
{
    Detach();
    Clear();
}

void Screen::Clear()
{
    if (m_view)
        m_view->SetFrame(nullptr);
    m_frame = nullptr;
    m_view = nullptr;
    m_skip = m_skipAll = false;
}

void Screen::Render()
{
    if (m_view)
        m_view->Render();
}

void Screen::Begin(FrameProvider* provider)
{
    m_provider = provider;
    Clear();
    if (m_provider)
        m_provider->Reset();
    Attach();
}

void Screen::Update(float dt)
{
    if (!m_frame)
        ShowNextFrame();
    if (!m_view)
        return;
    m_view->Update(dt);
    if (m_view->IsFinished())
        ShowNextFrame();
    // ShowNextFrame has cleared m_skip, so a click on the tick a frame ends does not also fade out
    // the next frame.
    if (m_skip && m_view)
    {
        m_skip = false;
        m_view->FadeOut();
    }
}

bool Screen::IsFinished() const
{
    if (m_view && !m_view->IsFinished())
        return false;
    // With skip all, the screen is finished once the current view is done, even with frames still
    // queued.
    return m_skipAll || !m_provider || !m_provider->Front();
}

void Screen::End()
{
    m_provider = nullptr;
    Stop();
}

} // namespace Splash
