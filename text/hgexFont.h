#pragma once

#include "text/hgexBaseFont.h"

// The font class the "fontx" resources make and texts are given.
class hgexFont : public hgexBaseFont
{
};
