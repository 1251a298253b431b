#pragma once

// Forward declarations of the settings, for headers that only pass them along.
namespace Settings
{
class Section;
class SectionListener;
class SectionManager;
class SectionManagerListener;
class Manager;
} // namespace Settings

class CSettingsManager;
