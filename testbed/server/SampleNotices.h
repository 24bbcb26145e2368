/// What the server says to a player in the chat centre's system strip. The strip breaks its lines at whatever letter
/// reaches its edge, so each row is written to hold in it with names and numbers at their widest, and a longer line
/// breaks where its words allow.
#pragma once

#include "base/text/Literals.h"

#include <string>

namespace testbed::notices {

// Being inline, each of these strings is one object shared by all the sources that include this
// header, not a copy in each.
inline const std::string kOwnLetter = "Không thể gửi thư cho chính mình."_tcvn;
// The placeholders are printf-style, so the caller must pass arguments that match them in number,
// type and order.
inline const std::string kPointsLeft = "Chỉ còn %d điểm tiềm năng."_tcvn;
// The lower bound is fixed in the text and only the upper one is filled in: 9 reads as "từ 1 đến
// 9".
inline const std::string kSplitRange = "Chỉ tách được từ 1 đến %d."_tcvn;
inline const std::string kBagNoRoom = "Hành trang không đủ chỗ."_tcvn;
inline const std::string kNoRoomThere = "Không đủ chỗ đặt món đồ vào đó."_tcvn;
// Takes the level reached after the work. The single stone is part of the wording, so the text
// holds only while one stone is used.
inline const std::string kGemSet = "Khảm xong: vật phẩm lên cấp %d,\nđã dùng 1 Đá Luyện."_tcvn;
inline const std::string kGemNeedsBoth = "Cần đặt cả trang bị và Đá Luyện\nvào khung để khảm."_tcvn;
inline const std::string kSmelted = "Luyện xong: trang bị lên cấp %d,\nđã dùng 1 Đá Luyện."_tcvn;
inline const std::string kSmeltNeedsBoth = "Cần trang bị ở ô lớn và Đá Luyện\nở ô nhỏ để luyện."_tcvn;
// Here the number is the highest level there is, not the result of any work.
inline const std::string kTopLevel = "Trang bị đã ở cấp cao nhất (%d),\nkhông luyện thêm được."_tcvn;
// The level is the one the item has come down to, and again one stone is written into the text.
inline const std::string kTakenApart = "Tách xong: trang bị về cấp %d,\nnhận lại 1 Đá Luyện."_tcvn;
inline const std::string kNothingToTake = "Cần trang bị đã luyện (từ cấp 2)\nở ô lớn để tách."_tcvn;
/// The engraving window names a cost that the goldsmith does not take.
inline const std::string kSignetCut =
    "Khắc xong: Ấn Ngọc đã thành\nẤn Ngọc Khắc. Thợ không lấy\nđá hay tiền công."_tcvn;
inline const std::string kSignetEngraved = "Ấn này đã khắc rồi."_tcvn;
inline const std::string kNoSignet = "Không thấy ấn ở ô đó."_tcvn;
inline const std::string kGuildWantsLeavers = "Nhân vật đã xuất sư mới có thể gia nhập bang hội."_tcvn;
inline const std::string kGuildLevel = "Bang chỉ nhận người từ cấp %d"_tcvn;
// Has no placeholder, as it is for a purchase where nothing fitted; the next one takes the number
// that did fit.
inline const std::string kBagFullBoughtNone = "Hành trang đã đầy, không mua được."_tcvn;
inline const std::string kBagFullBoughtSome = "Hành trang đầy, chỉ mua được %d."_tcvn;
inline const std::string kNotBought = "Tiệm không mua món này."_tcvn;
inline const std::string kNeedsNoRepair = "Món này không cần sửa."_tcvn;
inline const std::string kRepairTooDear = "Không đủ tiền sửa món này."_tcvn;
// For a hero who already has a chest password. The next one is for a hero without one, and tells
// them that the code they enter to unlock becomes that password.
inline const std::string kLockedWithChest = "Nhân vật đã khóa. Muốn mở, nhấn\nKhóa và nhập mật khẩu rương."_tcvn;
inline const std::string kLockedChooseCode =
    "Nhân vật đã khóa. Muốn mở, nhấn\nKhóa và nhập một mật khẩu mới:\nđó sẽ là mật khẩu rương của bạn."_tcvn;
inline const std::string kHasCode = "Bạn đã có mật khẩu rương; muốn\nthay thì hãy đổi mật khẩu."_tcvn;
// The same pair for a refused purchase: this one for a hero with a chest password, the next for
// one who has yet to choose it.
inline const std::string kShopLocked =
    "Nhân vật đang khóa nên chưa mua\nđược. Muốn mở, nhấn Khóa ở cửa sổ\nNhân vật và nhập mật khẩu rương."_tcvn;
inline const std::string kShopLockedChooseCode =
    "Nhân vật đang khóa nên chưa mua\nđược. Muốn mở, nhấn Khóa ở cửa sổ\nNhân vật và nhập một mật khẩu mới."_tcvn;
inline const std::string kCoinGift = "Kỳ Trân Các tặng %d Xu cho lần ghé thăm đầu tiên."_tcvn;
inline const std::string kElderXuGift = "Trưởng Làng tặng %d Xu để chơi thử\ncác trò chơi của làng."_tcvn;
inline const std::string kNotForSale = "Kỳ Trân Các không bán món hàng này."_tcvn;
// The order is the goods' name, the true price, then the price that was offered; swapping the two
// numbers would still format but tell the player the opposite.
inline const std::string kWrongPrice = "Giá của %s là %d Xu, không phải %d Xu."_tcvn;
// The price comes before the name here, and the balance last. The purchase texts below start with
// the name, so arguments cannot be carried over from one to the other unchanged.
inline const std::string kLackLockedCoins = "Cần %d Xu khóa để mua %s,\nchỉ còn %d Xu khóa."_tcvn;
inline const std::string kLackCoins = "Cần %d Xu để mua %s,\nchỉ còn %d Xu."_tcvn;
inline const std::string kNoRoomFor = "Hành trang hết chỗ cho %s."_tcvn;
// Name, price, then what is left after paying, so the balance must be read after the deduction.
inline const std::string kBoughtLocked = "Đã mua %s giá\n%d Xu khóa, còn %d Xu khóa."_tcvn;
inline const std::string kBought = "Đã mua %s giá %d Xu,\ncòn %d Xu."_tcvn;
inline const std::string kHandOversLeft = "Lệnh bài đã dùng: còn %d lần ủy thác."_tcvn;
inline const std::string kBecameFriends = "Đã kết bạn với %s."_tcvn;
// Price first, then the silver the buyer has. In the next text the second number is what remains
// once the price is paid.
inline const std::string kStallTooDear = "Món này giá %d lượng,\nbạn chỉ có %d lượng."_tcvn;
inline const std::string kStallBought = "Đã mua giá %d lượng,\ncòn lại %d lượng."_tcvn;
inline const std::string kTradeNoRoom = "Hành trang không đủ chỗ nhận đồ,\ngiao dịch bị hủy."_tcvn;

/// Said in the talk box only, beside the client's own line of the same news.
inline const std::string kUnlocked = "Đã mở khóa nhân vật."_tcvn;
inline const std::string kCodeChosen = "Từ nay mật khẩu rương của bạn\nlà mã vừa nhập. Hãy nhớ lấy."_tcvn;
inline const std::string kWrongCode = "Sai mật khẩu rương:\nnhân vật vẫn còn khóa."_tcvn;
// Refuses an empty code, so it is about the input itself; kWrongCode above is about a code that
// does not match.
inline const std::string kCodeEmpty = "Mật khẩu không được để trống."_tcvn;
inline const std::string kCodeSet = "Đã đặt mật khẩu rương."_tcvn;
inline const std::string kCodeChanged = "Đã đổi mật khẩu rương."_tcvn;
inline const std::string kCodeNotChanged = "Mật khẩu rương chưa được đổi."_tcvn;

} // namespace testbed::notices
