#include "app/WriterSteps.h"

#include "descriptions/Eds.h"
#include "descriptions/EtherCAT_ESI_File.h"
#include "descriptions/Profibus_GSD.h"
#include "descriptions/IOLinkSlaveIODD.h"
#include "descriptions/BACnet_EDE_File.h"
#include "descriptions/SNMP_MIB.h"

const std::vector<WriterStep>& Writer_Steps()
{
    static const std::vector<WriterStep> steps = {
        {StepButton::SNMP_MIB, &Create_MIB_File},   // SNMP MIB
        {StepButton::BACnet_EDE_File, &BACnet_EDE_File},  // BACnet EDE file
        {StepButton::PROFIBUS_GSD, &Create_GSD_File},  // PROFIBUS GSD
        {StepButton::EtherCAT_ESI_File, &Create_ESI_File},  // EtherCAT ESI file
        {StepButton::CANopen_EDS, &Create_EDS_File},   // CANopen EDS
        {StepButton::IOLink_IODD, &Create_IODD_Package},  // IO-Link IODD package
    };
    return steps;
}
