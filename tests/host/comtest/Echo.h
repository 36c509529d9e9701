// The object of the test library.
#pragma once

#include "ComTest.h"
#include "com/Dispatch.h"

class TEcho : public TAutoObject<IEcho, Echo> {
public:
    HRESULT STDMETHODCALLTYPE Greet(BSTR name, BSTR* result) override;
    HRESULT STDMETHODCALLTYPE get_Greeting(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE put_Greeting(BSTR value) override;
    HRESULT STDMETHODCALLTYPE Check(BSTR code) override;
    HRESULT STDMETHODCALLTYPE get_Length(BSTR text, LONG* value) override;

private:
    String FGreeting = L"你好，";
};
