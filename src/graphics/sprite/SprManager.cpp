// The sprite manager's life, its threads and its work in each frame.
#include "graphics/sprite/SprManager.h"

#include "graphics/image/KImageStore2.h"
#include "graphics/sprite/MemoryProbes.h"
#include "graphics/sprite/SprLeakLedger.h"
#include "host/app/Engine.h"
#include "host/app/TaskQueue.h"
#include "host/render/TextureCache.h"

#include <algorithm>
#include <future>

namespace {

using namespace std::chrono_literals;

constexpr int kGroundFilesPerPass = 4;
constexpr auto kWorkerIdleWait = 300ms;
constexpr float kEvictionInterval = 1.0f;

constexpr int kFramesPerMemoryCheck = 60;
constexpr int kMemPollNearMB = 650;
constexpr auto kNearPollInterval = 500ms;
constexpr auto kFarPollInterval = 2000ms;

struct MemoryLevel {
    int fromMB;
    int idleSeconds;
};
// Highest first, because CheckMemory takes the first row that fits: 950 MB gives 20 s, 800 MB
// gives 30 s, and 750 MB matches none.
constexpr MemoryLevel kMemoryLevels[] = {{901, 20}, {751, 30}};

std::atomic<SprManager*> s_instance = nullptr;
/// Keeps the manager from going while another thread uses it through a static member.
std::mutex s_InstanceMutex;
ISprTextureUser* s_textureUser = nullptr;

void UnbindFromUser(std::span<host::Texture* const> textures)
{
    if (s_textureUser)
        s_textureUser->UnbindDyingSprTextures(textures);
}

void Withdraw(SprManager* manager)
{
    const std::lock_guard lock(s_InstanceMutex);
    // Clears the pointer only if it still names this manager: destroyInstance may have cleared it
    // already, and a successor may have taken its place.
    s_instance.compare_exchange_strong(manager, nullptr);
}

} // namespace

SprManager* SprManager::getInstance()
{
    if (SprManager* manager = s_instance)
        return manager;
    const std::lock_guard lock(s_InstanceMutex);
    // Looked at again under the mutex, since another call may have created the manager after the
    // first look.
    if (!s_instance) {
        host::Engine& engine = host::Engine::Get();
        // The constructor runs with s_InstanceMutex held, and that mutex is not recursive, so the
        // constructor must not call getInstance itself.
        s_instance = (engine.GetScene() ? *engine.GetScene() : engine.GetOverlay()).CreateChild<SprManager>();
    }
    return s_instance;
}

SprManager* SprManager::GetIfExists()
{
    return s_instance;
}

void SprManager::destroyInstance()
{
    std::unique_lock lock(s_InstanceMutex);
    SprManager* manager = s_instance;
    if (!manager)
        return;
    if (manager->IsEngineThread()) {
        s_instance = nullptr;
        // The destructor takes this mutex again in Withdraw, so holding it through the removal
        // could deadlock.
        lock.unlock();
        manager->StopThreads();
        manager->RemoveFromParent();
        return;
    }
    // The engine thread needs the mutex to carry out the posted call; waiting with it held would
    // block both threads.
    lock.unlock();

    // The wait also ends when the engine closes and drops the task.
    auto task = std::make_shared<std::packaged_task<void()>>(&SprManager::destroyInstance);
    const std::future<void> done = task->get_future();
    // The lambda becomes the task's sole owner, so dropping it breaks the promise and ends the
    // wait. wait() is used because get() would then throw.
    host::PostToEngine([task = std::move(task)] { (*task)(); });
    done.wait();
}

void SprManager::SetTextureUser(ISprTextureUser* user)
{
    s_textureUser = user;
}

void SprManager::ForgetAbsentFiles()
{
    // Comes before the look at the manager, because the image store has to forget even when no
    // manager exists.
    m_ImageStore.ForgetMissingImages();
    const std::lock_guard instanceLock(s_InstanceMutex);
    SprManager* manager = s_instance;
    if (!manager)
        return;
    const std::lock_guard lock(manager->m_KeysMutex);
    ++manager->m_uMountCount;
    manager->m_AbsentSprKeys.clear();
    manager->m_AbsentGroundSpr.clear();
    ++s_groundSprVersion;
}

SprManager::SprManager()
    : _cache([this](std::span<host::Texture* const> textures) { ForgetTextures(textures); }),
      m_Recycler(UnbindFromUser),
      m_AfterDrawListener(host::Subscribe(host::event::kAfterDraw, [this] { m_Recycler.pumpDeferredDeletes(); }))
{
    // The threads start in the body, when all members they use, the queues and the stop flag among
    // them, have been built.
    m_TaskGenThread = std::thread(&SprManager::TaskGenData, this);
    m_TaskCleanThread = std::thread(&SprManager::TaskClean, this);
    ScheduleUpdate();
    Schedule("RemoveTextureDontUse", kEvictionInterval, [this](float) { RemoveTextureDontUse(); });
}

SprManager::~SprManager()
{
    // Withdrawn first, so that static members stop finding this manager; then the threads are
    // joined, and only after that is their data released.
    Withdraw(this);
    StopThreads();
    ReleaseEverything();
}

void SprManager::ClearCache()
{
    ReleaseEverything();
    {
        const std::lock_guard lock(m_KeysMutex);
        m_ProcessingSprFiles.clear();
        // A key left in flight without its name in the queue would never be queued again.
        m_InFlightSprKeys.clear();
        m_AbsentSprKeys.clear();
        // Raised together with the clearing, so that a job still running cannot put back an
        // absence it found earlier.
        ++m_uMountCount;
    }
    host::TextureCache::Get().RemoveUnused();
}

void SprManager::ReleaseEverything()
{
    // The slots hold bare pointers, so they are emptied before any texture can go.
    std::ranges::fill(m_TexFastCache, TexFastSlot{});
    m_Recycler.drainRecyclePool();
    // The first pump only moves forward what has just been queued.
    m_Recycler.pumpDeferredDeletes();
    m_Recycler.pumpDeferredDeletes();
    _cache.ClearAllCache();
    m_Sheets.Clear();
}

std::string SprManager::CacheKey(std::string_view name)
{
    return KImageStore2::ImageNameToKey(name, 0, nKeyVersion);
}

int SprManager::GetGroundSprVersion()
{
    return s_groundSprVersion;
}

int SprManager::GetAtlasVersion()
{
    return s_atlasVersion;
}

bool SprManager::reuseTextureData(host::Texture* texture, std::span<const uint16_t> pixels, int w, int h)
{
    return TextureRecycler::reuseTextureData(texture, pixels, w, h);
}

void SprManager::noteLeakImage(int tag, int w, int h)
{
    sprLeakNoteImage(tag, w, h);
}

void SprManager::OnUpdate(float /*seconds*/)
{
    m_Budget.SetBacklog(m_ProcessingSprFiles.size());
    m_Budget.BeginFrame();
    if (++m_nRamCheckFrame == kFramesPerMemoryCheck) {
        m_nRamCheckFrame = 0;
        CheckMemory();
    }
    RunEngineTasks();
    _cache.safeClearFastTexture();
    m_Sheets.ReclaimEnded([this](std::span<host::Texture* const> sheets) { ForgetTextures(sheets); });
}

void SprManager::RunOnEngineThread(std::function<void()> task)
{
    // A call on the engine thread runs at once, ahead of tasks that other threads have already
    // queued.
    if (IsEngineThread()) {
        task();
        return;
    }
    const std::lock_guard lock(m_KeysMutex);
    m_EngineTasks.push_back(std::move(task));
}

void SprManager::RunEngineTasks()
{
    std::unique_lock lock(m_KeysMutex);
    // The list is taken out under the lock and run without it, since a task may itself need
    // m_KeysMutex. What other threads add meanwhile waits for the next update.
    const auto tasks = std::exchange(m_EngineTasks, {});
    lock.unlock();
    for (const auto& task : tasks)
        task();
}

void SprManager::CheckMemory()
{
    // Read once, so that all rows are compared with the same sample even if the sampler thread
    // writes a new one. Before the first sample it is 0, which matches no row.
    const int resident = MemCache;
    const auto level = std::ranges::find_if(kMemoryLevels, [&](const auto& row) { return resident >= row.fromMB; });
    if (level != std::end(kMemoryLevels))
        _cache.cleanByAge(level->idleSeconds);
}

// Works in a fixed order: collect the textures of idle records, make every user forget them, and
// only then pass them on for reuse.
void SprManager::RemoveTextureDontUse()
{
    _cache.trimPackedOverBudget();
    _cache.trimAssembledBinsIfGpu();
    std::vector<DelStruct> leaving;
    _cache.clean(leaving, false);

    std::vector<host::Texture*> textures;
    for (DelStruct& entry : leaving) {
        // A material shares its texture with the picture's own record.
        if (std::ranges::count(textures, entry.texture.Get()) > 0)
            entry.texture.Reset();
        else
            textures.push_back(entry.texture);
    }
    // Must precede recycling, after which a texture may be refilled with another picture or
    // deleted while a slot still points to it.
    if (!textures.empty())
        ForgetTextures(textures);
    // A shared sheet stays; the places of its pages come free once all of them have gone.
    for (DelStruct& entry : leaving) {
        if (m_Sheets.Holds(entry.texture))
            entry.texture.Reset();
        else
            m_Recycler.RecycleTexture(std::move(entry.texture));
    }
    m_Sheets.ReclaimEnded([this](std::span<host::Texture* const> sheets) { ForgetTextures(sheets); }, textures);

    // ageRecyclePool stands on the left so that it runs on every pass; on the right, a non-empty
    // list would skip it.
    if (m_Recycler.ageRecyclePool() || !textures.empty())
        ++s_atlasVersion;
}

// Also reached through the cache's callback, for textures of the clear pool. The sorted copy lets
// each slot be checked by binary search instead of a walk through the whole list.
void SprManager::ForgetTextures(std::span<host::Texture* const> textures)
{
    std::vector<host::Texture*> sorted(textures.begin(), textures.end());
    std::ranges::sort(sorted);
    for (TexFastSlot& slot : m_TexFastCache) {
        if (slot.tex && std::ranges::binary_search(sorted, slot.tex))
            slot = {};
    }
    UnbindFromUser(textures);
}

void SprManager::TaskGenData()
{
    std::string name;
    while (!m_StopThreads) {
        // The ground goes first: everything else is drawn on it.
        for (int left = kGroundFilesPerPass; left > 0 && m_GroundSprQueue.pop(name); --left)
            TaskLoadGroundSprPacked(name);
        for (int left = m_Budget.GetWorkerBurst(); left > 0 && m_ProcessingSprFiles.pop(name); --left)
            TaskGenTexture(name);

        std::unique_lock lock(m_DecodeWorkerMutex);
        // With work left over, the condition holds at once and the next pass follows without a
        // pause. Ten ground files thus go in passes of 4, 4 and 2, with a burst of other sprites
        // after each.
        m_DecodeWorkerCV.wait_for(lock, kWorkerIdleWait, [this] {
            return m_StopThreads || !m_GroundSprQueue.isEmpty() || !m_ProcessingSprFiles.isEmpty();
        });
    }
}

void SprManager::TaskClean()
{
    while (!m_StopThreads) {
        MemCache = getMemoryUsage();
        std::unique_lock lock(m_DecodeWorkerMutex);
        // From 650 MB on it samples every 500 ms, otherwise every 2 s. It has its own condition
        // variable, so queued files do not wake it.
        m_SamplerCV.wait_for(lock, MemCache >= kMemPollNearMB ? kNearPollInterval : kFarPollInterval,
                             [this] { return m_StopThreads.load(); });
    }
}

void SprManager::notifyDecodeWorker()
{
    // Under the mutex, so that it cannot fall between the worker's last look at the queues and its wait.
    const std::lock_guard lock(m_DecodeWorkerMutex);
    m_DecodeWorkerCV.notify_one();
}

void SprManager::StopThreads()
{
    // destroyInstance and the destructor both come here; the second call must return, because
    // joining a thread twice throws.
    if (m_StopThreads.exchange(true))
        return;
    notifyDecodeWorker();
    // Needs no lock of its own: notifyDecodeWorker has just taken the shared mutex after the flag
    // was set, so the sampler either sees the flag or is already waiting.
    m_SamplerCV.notify_one();
    m_TaskGenThread.join();
    m_TaskCleanThread.join();
}

bool SprManager::QueueFile(std::string_view name)
{
    if (!m_ProcessingSprFiles.push(std::string(name)))
        return false;
    notifyDecodeWorker();
    return true;
}

// True means the file is on its way, whether this call queued it or an earlier one did.
bool SprManager::QueueFileOnce(const std::string& key, std::string_view name)
{
    const std::lock_guard lock(m_KeysMutex);
    if (m_InFlightSprKeys.contains(key))
        return true;
    if (!QueueFile(name))
        return false;
    // Added only after the queue took the name, so a refused file can be tried again. m_KeysMutex
    // is held across both steps, so removing the key under that mutex cannot come before its
    // insertion.
    m_InFlightSprKeys.insert(key);
    return true;
}

bool SprManager::IsAbsent(const std::string& key) const
{
    const std::lock_guard lock(m_KeysMutex);
    return m_AbsentSprKeys.contains(key);
}

bool SprManager::IsWorkerOwned(const std::string& key, std::string_view name) const
{
    const std::lock_guard lock(m_KeysMutex);
    // The queue is searched too, because a name pushed through QueueFile alone leaves no key in
    // flight.
    return m_InFlightSprKeys.contains(key) || m_ProcessingSprFiles.Seach(std::string(name));
}
