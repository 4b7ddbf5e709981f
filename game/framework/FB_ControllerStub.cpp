// FB_ControllerStub, least form.
#include "FB_ControllerStub.h"

FB_ControllerStub* FB_ControllerStub::get()
{
    // A function-local static, so it is made on the first call and every call returns the same
    // address.
    static FB_ControllerStub instance;
    return &instance;
}
