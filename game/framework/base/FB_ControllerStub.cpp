// FB_ControllerStub: the one never-active controller object.
#include "FB_ControllerStub.h"

namespace {

// Created by the first get and deleted only by destroy.
FB_ControllerStub* g_controller = nullptr;

} // namespace

FB_ControllerStub* FB_ControllerStub::get()
{
    // The object is created on the first call and reused afterwards.
    if (!g_controller)
        g_controller = new FB_ControllerStub();
    return g_controller;
}

void FB_ControllerStub::destroy()
{
    delete g_controller;
    // Nulled so that the next get builds a fresh object.
    g_controller = nullptr;
}

void FB_ControllerStub::reset()
{
    // Clears the eight flags along with the resume request.
    m_resumeRequested = false;
    for (bool& flag : m_flags)
        flag = false;
}
