/*
 * A file object whose processing step decodes the read bytes into an image, held until reset or
 * release.
 */
#pragma once

#include "resources/CFileObject.h"
#include "resources/CImage.h"

/// A file decoded into an image.
class CImageFileObject : public CFileObject
{
  public:
    using CFileObject::CFileObject;

    bool Process() override;
    void ReleaseProduct() override { m_image.reset(); }
    void Reset() override { m_image.reset(); }

    const CImagePtr& GetImage() const { return m_image; }

  private:
    CImagePtr m_image;
};
