/*
 * FakeIcmpTransport is what the network's factory hands out. Each one counts itself in the shared
 * network and becomes live_, the transport that delayed replies reach. Send records each request
 * and then calls on_send, so the test can schedule a Reply. Reply builds an IcmpMessage from the
 * request and the Answer overrides, then injects it through a timer.
 */
#include "FakeIcmp.h"

#include <QTimer>

class FakeIcmpTransport : public IcmpTransport {
public:
    explicit FakeIcmpTransport(std::shared_ptr<FakeIcmpNetwork> net) : net_(std::move(net))
    {
        ++net_->opened;
        ++net_->open_now;
        net_->live_ = this;
    }
    ~FakeIcmpTransport() override
    {
        --net_->open_now;
        // A newer transport may already have replaced this one as live_, so live_ is cleared only
        // while it still points here.
        if (net_->live_ == this) net_->live_ = nullptr;
    }

    uint16_t Identifier() const override { return net_->identifier; }

    bool Send(uint32_t target, uint16_t sequence, const QByteArray& data, QString* error) override
    {
        if (!net_->send_error.isEmpty()) {
            if (error) *error = net_->send_error;
            return false;
        }
        // The index is the count before the push, so the first request gets 0 and the third gets
        // 2.
        FakeIcmpNetwork::Request r{target, sequence, data, int(net_->sent.size())};
        net_->sent.push_back(r);
        if (net_->on_send) net_->on_send(*net_, r);
        return true;
    }

    void Inject(const IcmpMessage& m) { Deliver(m); }

private:
    std::shared_ptr<FakeIcmpNetwork> net_;
};

void FakeIcmpNetwork::Reply(const Request& request, int delayMs) { Reply(request, delayMs, Answer()); }

void FakeIcmpNetwork::Reply(const Request& request, int delayMs, const Answer& answer)
{
    IcmpMessage m;
    m.source = answer.source.value_or(request.target);
    m.type = answer.type;
    m.identifier = answer.identifier.value_or(identifier);
    m.sequence = answer.sequence.value_or(request.sequence);
    m.data = request.data;
    // The timer holds only a weak pointer, so a reply due after the test dropped the network does
    // nothing.
    std::weak_ptr<FakeIcmpNetwork> weak = weak_from_this();
    QTimer::singleShot(delayMs, [weak, m] {
        if (auto net = weak.lock())
            if (net->live_) net->live_->Inject(m);
    });
}

std::function<std::unique_ptr<IcmpTransport>(QString*)> FakeIcmpNetwork::Factory()
{
    // Each copy of the factory shares ownership, so the network outlives the test's own pointer
    // while the code under test keeps the factory.
    std::shared_ptr<FakeIcmpNetwork> self = shared_from_this();
    return [self](QString* error) -> std::unique_ptr<IcmpTransport> {
        if (!self->open_error.isEmpty()) {
            if (error) *error = self->open_error;
            return nullptr;
        }
        return std::make_unique<FakeIcmpTransport>(self);
    };
}
