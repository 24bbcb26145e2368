/*
 * Holds one ini in memory behind an open count, which rises with each open that yields a file and
 * falls with each Close, so that nested users share the same content.
 */
#include "ui/shell/KSettingsFile.h"

#include "base/file/KFilePath.h"
#include "host/device/Log.h"

KIniFile* KSettingsFile::OpenWritable(const std::string& path)
{
    // The path changes with the account, and one role's settings must never be saved as another's.
    if (m_nOpenCount == 0 || path != m_Path) {
        m_Path = path;
        g_CreatePath(path);
        m_Ini.Load(path, true, true);
    }
    ++m_nOpenCount;
    return &m_Ini;
}

KIniFile* KSettingsFile::OpenResource(const std::string& name)
{
    if (m_nOpenCount == 0 && !m_Ini.Load(name))
        return nullptr;
    ++m_nOpenCount;
    return &m_Ini;
}

bool KSettingsFile::Close(bool bSave)
{
    if (m_nOpenCount == 0)
        return true;
    const bool bFailed = bSave && !m_Ini.Save(m_Path);
    if (bFailed)
        host::LogError("cannot save the settings to {}", m_Path);
    // After two opens the first Close leaves the count at 1 and the content in memory; the second
    // drops it.
    if (--m_nOpenCount == 0)
        Release();
    return !bFailed;
}

void KSettingsFile::Release()
{
    m_Ini.Release();
    m_Path.clear();
    m_nOpenCount = 0;
}
