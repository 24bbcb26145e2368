// A settings file from outside: parsed, every section and key read in each form, written out and parsed again.
#include "base/settings/KIniFile.h"
#include "fuzz/FuzzStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KIniFile ini = KIniFile::FromText(AsText(FuzzBytes(data, size)));
    int nKeys = 0;
    for (auto section = ini.GetNextSection(""); section && nKeys < 4096; section = ini.GetNextSection(*section)) {
        for (auto key = ini.GetNextKey(*section, ""); key && nKeys < 4096; key = ini.GetNextKey(*section, *key)) {
            ++nKeys;
            char field[16];
            ini.GetString(*section, *key, "", field);
            ini.GetString(*section, *key, "", 8);
            ini.GetInteger(*section, *key, 0);
            ini.GetFloat(*section, *key, 0);
            int first = 0;
            int second = 0;
            ini.GetInteger2(*section, *key, first, second);
            float a = 0;
            float b = 0;
            ini.GetFloat2(*section, *key, a, b);
            int values[5];
            ini.GetMultiInteger(*section, *key, values);
            tagRECT rect{};
            ini.GetRect(*section, *key, rect);
            bool flag = false;
            ini.GetBool(*section, *key, flag);
        }
    }
    const std::string text = ini.ToText();
    if (KIniFile::FromText(text).ToText() != text)
        __builtin_trap(); // what was written must read back as itself
    return 0;
}
