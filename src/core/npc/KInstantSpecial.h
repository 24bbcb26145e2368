/// The sprites and sounds of the numbered one-off effects. Its tables are read on first use. Engine thread.
#pragma once

#include <array>
#include <string>
#include <string_view>

class KInstantSpecial {
public:
    /// Empty for a number without a sprite.
    std::string_view GetSprName(int nNo);
    void PlaySound(int nNo);

private:
    void Load();

    bool m_bLoaded = false;
    std::array<std::string, 20> m_szSprName;
    std::array<std::string, 30> m_szSoundName;
};
