#include "host/scene/Ref.h"

namespace host {

void Ref::Delete() const
{
    // A destructor may take and drop a reference to its own object; that must not delete it again.
    m_ownedByCount = false;
    // Weak pointers turn null before the destructors run; one taken during them gets a token of its own, which ends
    // with the Ref base.
    EndLife();
    delete this;
}

LifeToken* Ref::MakeLifeToken() const
{
    m_lifeToken = std::make_unique<LifeToken>().release();
    return m_lifeToken;
}

void LifeToken::Free(LifeToken* token)
{
    const std::unique_ptr<LifeToken> owned(token);
}

} // namespace host
