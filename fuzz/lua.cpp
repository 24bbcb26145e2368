// A Lua 4.0 script from outside, through the front end that writes it for the run-time, compiled but not run: a
// script may loop for ever by right.
#include "base/script/KLuaScript.h"
#include "base/script/LuaLexer.h"
#include "base/script/LuaTranslator.h"
#include "fuzz/FuzzStage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view source = AsText(FuzzBytes(data, size));
    try {
        lua4::Translate(source);
    } catch (const lua4::SyntaxError&) {
    }
    KLuaScript script;
    if (script.Init()) {
        script.RegisterStandardFunctions();
        script.LoadBuffer(source);
    }
    return 0;
}
