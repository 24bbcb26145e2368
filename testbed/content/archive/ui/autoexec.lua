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

-- The ready phrases of the chat pad's "Câu" list, one for each of its ten rows.
SetPhrase(0, "Chào các vị hiệp khách!")
SetPhrase(1, "Ai đi săn heo rừng không?")
SetPhrase(2, "Cho ta vào đội với.")
SetPhrase(3, "Đợi ta một chút.")
SetPhrase(4, "Cảm ơn nhiều!")
SetPhrase(5, "Ta cần thuốc hồi sinh lực.")
SetPhrase(6, "Có ai bán kiếm không?")
SetPhrase(7, "Gặp nhau ở giếng làng nhé.")
SetPhrase(8, "Cẩn thận, Sói Chúa ở phía đông!")
SetPhrase(9, "Hẹn gặp lại!")
