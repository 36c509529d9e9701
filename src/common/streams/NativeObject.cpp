/*
 * Asks an interface for INativeObject to reach the C++ object behind it.
 */
#include "common/streams/NativeObject.h"

TNativeBase* GetImplementingObject(IUnknown* intf) {
    if (!intf) return nullptr;
    INativeObject* native = nullptr;
    if (FAILED(intf->QueryInterface(IidOf<INativeObject>(), reinterpret_cast<void**>(&native))) || !native)
        return nullptr;
    TNativeBase* object = native->GetNativeObject();
    // Gives back the reference QueryInterface took, so the returned pointer holds none and relies
    // on the caller's.
    native->Release();
    return object;
}
