/*
 * Gives the base presentation and rasterizer objects whose Apply does nothing.
 */
#include "devices/CDummyGraphicsDevice.h"

CDummyGraphicsDevice::CDummyGraphicsDevice()
{
    m_presentation = std::make_unique<CDummyPresentParams>();
    m_rasterizer = std::make_unique<CDummyRasterizer>();
}
