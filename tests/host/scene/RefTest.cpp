#include "host/scene/Ref.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace host;

namespace {

/// Notes, as its destructor runs, what the weak pointers that it is given see of it then.
struct Watched : Ref {
    Watched() = default;
    explicit Watched(std::vector<bool>* seen) : m_seen(seen) {}
    ~Watched() override
    {
        if (!m_seen)
            return;
        for (const WeakPtr<Watched>& watch : m_watches)
            m_seen->push_back(static_cast<bool>(watch));
        // One taken here lives through the rest of the destructors.
        m_pTakenInDestructor->emplace(this);
        m_seen->push_back(static_cast<bool>(**m_pTakenInDestructor));
    }

    std::vector<bool>* m_seen = nullptr;
    std::vector<WeakPtr<Watched>> m_watches;
    std::optional<WeakPtr<Watched>>* m_pTakenInDestructor = nullptr;
};

struct Owner {
    Watched member;
};

} // namespace

TEST(Refs, WeakPointersOfAByValueMemberTurnNullWithItsOwnerHoweverTheyWereCopied)
{
    auto owner = std::make_unique<Owner>();
    WeakPtr<Watched> taken(&owner->member);
    WeakPtr<Watched> copied(taken);
    WeakPtr<Watched> assigned;
    assigned = copied;
    WeakPtr<Watched> moved(std::move(copied));
    WeakPtr<Watched> moveAssigned;
    moveAssigned = std::move(assigned);
    EXPECT_FALSE(copied);
    EXPECT_EQ(assigned.Get(), nullptr);
    for (const WeakPtr<Watched>* watch : {&taken, &moved, &moveAssigned})
        EXPECT_EQ(watch->Get(), &owner->member);

    owner.reset();
    // The copies outlive the object and its token's own hold; reading them after is what the address sanitizer checks.
    for (const WeakPtr<Watched>* watch : {&taken, &moved, &moveAssigned}) {
        EXPECT_FALSE(*watch);
        EXPECT_EQ(watch->Get(), nullptr);
    }
    taken = WeakPtr<Watched>();
    EXPECT_FALSE(taken);
}

TEST(Refs, ACountedObjectsWeakPointersTurnNullBeforeItsDestructorRuns)
{
    std::vector<bool> seen;
    std::optional<WeakPtr<Watched>> takenInDestructor;
    RefPtr<Watched> object = MakeRef<Watched>(&seen);
    object->m_pTakenInDestructor = &takenInDestructor;
    object->m_watches.emplace_back(object.Get());
    const WeakPtr<Watched> outside(object.Get());
    const WeakPtr<Watched> copy = outside;
    object->m_watches.push_back(copy);

    {
        const KeepAlive guard(object.Get());
        object.Reset();
        EXPECT_TRUE(guard.IsAlive());
        EXPECT_TRUE(copy);
        EXPECT_TRUE(seen.empty());
    }
    // Both watches were null in the destructor; the one taken there was not, and is now.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(outside);
    EXPECT_FALSE(copy);
    ASSERT_TRUE(takenInDestructor);
    EXPECT_EQ(takenInDestructor->Get(), nullptr);
}
