#include "widgets/list/KInlinePicSink.h"

#include "base/settings/KIniFile.h"
#include "base/text/Literals.h"
#include "graphics/image/KImageStore2.h"
#include "widgets/window/WndPicture.h"

std::unique_ptr<KInlinePicSink> m_pInlinePicSink;

namespace {

constexpr size_t kNameSize = 32;

std::optional<KImageParam> FindParam(std::string_view path)
{
    KImageParam param;
    if (path.empty() || !m_ImageStore.GetImageParam(path, ISI_T_SPR, &param))
        return std::nullopt;
    return param;
}

} // namespace

bool KInlinePicSink::Init()
{
    KIniFile ini;
    if (!ini.Load(R"(\Ui\ChatPics.ini)"))
        return false;

    const std::string folder = ini.GetString("Main", "Path", R"(\spr\Ui\聊天\表情)"_gbk, kNameSize);
    const int nCount = std::min<int>(ini.GetInteger("Main", "Count"), kFirstCustomPic);
    m_Images.clear();
    for (int i = 0; i < nCount; ++i) {
        const auto name = ini.Find("Main", std::to_string(i));
        if (!name)
            break;
        const std::string path = fmt::format("{}\\{}", folder, name->substr(0, kNameSize - 1));
        m_Images.push_back({path, FindParam(path).value_or(KImageParam())});
    }

    AdviseEngine(this);
    TLoadSkillPics();
    TLoadImgPics();
    return true;
}

KInlinePicSink::Picture* KInlinePicSink::Find(uint16_t wIndex)
{
    std::vector<Picture>& pictures = wIndex < kFirstCustomPic ? m_Images : m_CustomImages;
    const size_t position = wIndex < kFirstCustomPic ? wIndex : wIndex - kFirstCustomPic;
    return position < pictures.size() && !pictures[position].path.empty() ? &pictures[position] : nullptr;
}

bool KInlinePicSink::GetPicSize(uint16_t wIndex, int& width, int& height)
{
    const Picture* pPicture = Find(wIndex);
    if (!pPicture)
        return false;
    width = pPicture->param.nWidth;
    height = pPicture->param.nHeight;
    return true;
}

bool KInlinePicSink::DrawPic(uint16_t wIndex, int x, int y)
{
    Picture* pPicture = Find(wIndex);
    if (pPicture)
        pPicture->position = {x, y};
    return pPicture != nullptr;
}

std::string KInlinePicSink::GetPicPath(uint16_t wIndex)
{
    const Picture* pPicture = Find(wIndex);
    return pPicture ? pPicture->path : std::string();
}

bool KInlinePicSink::AddCustomInlinePic(uint16_t& wIndex, std::string_view sprPathName)
{
    wIndex = kNoPicture;
    const std::string_view path = sprPathName.substr(0, kMaxImageName);
    const auto param = FindParam(path);
    const auto free = std::ranges::find(m_CustomImages, std::string(), &Picture::path);
    const size_t position = static_cast<size_t>(free - m_CustomImages.begin());
    if (!param || kFirstCustomPic + position >= kNoPicture)
        return false;

    if (position == m_CustomImages.size())
        m_CustomImages.emplace_back();
    m_CustomImages[position] = {std::string(path), *param};
    wIndex = static_cast<uint16_t>(kFirstCustomPic + position);
    return true;
}

bool KInlinePicSink::RemoveCustomInlinePic(uint16_t wIndex)
{
    Picture* pPicture = wIndex >= kFirstCustomPic ? Find(wIndex) : nullptr;
    if (pPicture)
        pPicture->path.clear();
    return pPicture != nullptr;
}

int KInlinePicSink::GetPicInterval(std::string_view sprPathName)
{
    return FindParam(sprPathName).value_or(KImageParam()).nInterval;
}

int KInlinePicSink::GetPicNumFrame(std::string_view sprPathName)
{
    return FindParam(sprPathName).value_or(KImageParam()).nNumFrames;
}
