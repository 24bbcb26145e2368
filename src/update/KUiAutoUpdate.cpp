/*
 * Shows the start-up picture and ties its window to the update: opening starts the run, closing
 * starts the user interface. One static pointer says whether the window is open; the scene holds
 * the window itself, or a second static reference does when there is no scene.
 */
#include "update/KUiAutoUpdate.h"

#include "base/file/KFilePath.h"
#include "host/app/Engine.h"
#include "host/render/TextureCache.h"
#include "host/scene/Sprite.h"
#include "update/NativeDownloadAndroid.h"
#include "update/PakDownloader.h"

namespace {

constexpr std::string_view kPicture = "PWRM_Ui/hinhnen1.png";

} // namespace

KUiAutoUpdate::~KUiAutoUpdate()
{
    // The scene may destroy the window without CloseWindow, and the pointer must not outlive it.
    // CloseWindow clears the pointer first, so this then does nothing.
    if (m_pSelf == this)
        m_pSelf = nullptr;
}

void KUiAutoUpdate::OpenWindow()
{
    if (m_pSelf) {
        m_pSelf->SetVisible(true);
        PakDownloader::getInstance()->startAutoUpdate();
        return;
    }
    host::Node* parent = PakDownloader::GetListener()->GetUpdateWindowParent();
    if (!parent) {
        // Nowhere to show it: the window is only kept, makes no folders and starts no update, and closing it still
        // starts the user interface.
        ms_pDetached = host::MakeRef<KUiAutoUpdate>();
        m_pSelf = ms_pDetached;
        return;
    }
    m_pSelf = parent->CreateChild<KUiAutoUpdate>();
    m_pSelf->Initialize();
    PakDownloader::getInstance()->startAutoUpdate();
}

void KUiAutoUpdate::DecodeAhead()
{
    host::TextureCache::Get().LoadAhead(kPicture);
}

void KUiAutoUpdate::Initialize()
{
    if (host::Texture* picture = host::TextureCache::Get().Load(kPicture)) {
        m_pPicture = CreateChild<host::Sprite>(picture);
        m_pPicture->SetZOrder(-1);
        FitPicture();
        m_resized = host::Subscribe(host::event::kResized, [this] { FitPicture(); });
    }
    for (const char* folder : {"data/", "sound/", "music/"})
        g_CreatePath(folder);
}

void KUiAutoUpdate::FitPicture()
{
    const host::Size view = host::Engine::Get().GetVisibleSize();
    const host::Size size = m_pPicture->GetContentSize();
    m_pPicture->SetPosition(view.width / 2, view.height / 2);
    // The larger ratio leaves no bare edge: a 1000x500 picture in a 2000x1500 view gets max(2, 3)
    // = 3 and overflows at the sides.
    m_pPicture->SetScale(std::max(view.width / size.width, view.height / size.height));
}

void KUiAutoUpdate::CloseWindow(const std::function<void()>& onStarted)
{
    if (m_pSelf) {
        // Cleared before the removal, so a nested call finds the window closed and does not start
        // the interface twice.
        std::exchange(m_pSelf, nullptr)->RemoveFromParent();
        ms_pDetached.Reset();
        NativeDownloadAndroid::HideOverlay();
        PakDownloader::GetListener()->StartUserInterface(true, onStarted);
    } else if (onStarted) {
        onStarted();
    }
}
