-- Runs once, when the user interface starts.

-- A key, a name for the chat input ("/ngoi"), and the line that both run.
AddCommand("V", "ngoi", "Switch([[sit]])")
AddCommand("R", "chay", "Switch([[run]])")
AddCommand("M", "ngua", "Switch([[horse]])")
AddCommand("N", "hienten", "Switch([[showplayername]])")
AddCommand("O", "caidat", "Open([[options]])")
AddCommand("H", "trogiup", "Open([[help]])")
AddCommand("A", "tudong", "Open([[auto]])")
AddCommand("T", "sotay", "Open([[tasknote]])")
AddCommand("", "thoat", "ExitGame()")

-- A word for the chat input, its function, the parameter count and the defaults: "/di 16" is MoveTo("16", 0).
RegisterFunctionAlias("di", "MoveTo", 2, "0", "0")
RegisterFunctionAlias("chan", "AddBlackList", 1)
RegisterFunctionAlias("bochan", "RemoveBlackList")
