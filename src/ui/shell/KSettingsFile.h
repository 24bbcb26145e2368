// An ini file that several parts of the user interface open and close, also one inside another. Engine thread only.
#pragma once

#include "base/settings/KIniFile.h"

/// The content stays in memory from the first Open to the matching last Close.
class KSettingsFile {
public:
    /// A file of the player's, by its disk path. A missing one is empty.
    KIniFile* OpenWritable(const std::string& path);
    /// A file of the game's; null when it is missing, and then no Close is due.
    KIniFile* OpenResource(const std::string& name);
    /// Does nothing while the file is not open. False when it could not be saved.
    bool Close(bool bSave);
    /// Closes it for everyone, unsaved.
    void Release();

private:
    KIniFile m_Ini;
    std::string m_Path;
    int m_nOpenCount = 0;
};
