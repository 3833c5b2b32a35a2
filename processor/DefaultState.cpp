/*
 * Exposes the embedded default-state resource as bytes, with its size checked at compile time.
 */
#include "DefaultState.h"

#include <HalvaneResources.h>

static_assert (HalvaneResources::Nice_Hall_drpSize == (int) DefaultState::size);

const unsigned char* DefaultState::bytes() noexcept
{
    return reinterpret_cast<const unsigned char*> (HalvaneResources::Nice_Hall_drp);
}
