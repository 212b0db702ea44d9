# Tests of engine/net.
set(ENGINE_NET_TESTS)
