#pragma once
// Posts a feedback form to the form service once per "Send" and tells how it went. Holds the
// submission's state for the window; a failure is never shown in detail nor logged.

#include "app/ServiceAddress.h"
#include "help/feedback/FeedbackForm.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <vector>

namespace vm {

struct FeedbackSubmitConfig
{
    QString formAddress = feedbackFormAddress();
    // Plain http to a loopback host (tests run their own server); otherwise https only.
    bool allowLoopbackHttp = false;
    // A transfer that stalls this long fails.
    std::chrono::milliseconds transferTimeout{60'000};
};

class FeedbackSubmitter : public QObject
{
    Q_OBJECT

public:
    explicit FeedbackSubmitter(FeedbackSubmitConfig config = {}, QObject *parent = nullptr);
    ~FeedbackSubmitter() override;

    SubmitState state() const { return m_state; }
    // Whether the build has an address the form may be posted to.
    bool hasAddress() const;

    // Posts the form as it stands now. Does nothing while a post is under way, after a success,
    // or when the form may not be sent. An address that may not be requested fails at once,
    // with no traffic; otherwise the state becomes success or failure when the answer is in.
    void submit(const FeedbackForm &form, const std::vector<CustomProduct> &customProducts, bool useMetric);

signals:
    void stateChanged(vm::SubmitState state);

private:
    void setState(SubmitState state);

    FeedbackSubmitConfig m_config;
    SubmitState m_state = SubmitState::idle;
};

} // namespace vm
