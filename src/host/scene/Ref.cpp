#include "host/scene/Ref.h"

namespace host {

void Ref::Delete() const
{
    // A destructor may take and drop a reference to its own object; that must not delete it again.
    m_ownedByCount = false;
    m_lifeToken.reset();
    delete this;
}

std::weak_ptr<const void> Ref::GetLifeToken() const
{
    if (!m_lifeToken)
        m_lifeToken = std::make_shared<char>();
    return m_lifeToken;
}

} // namespace host
