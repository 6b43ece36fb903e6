// The GSDML document and the values it takes from ParGen.xml.

#include "gsdml/GsdmlWriter.h"

#include "foundation/AtomicFile.h"
#include "foundation/Project.h"
#include "foundation/XmlReading.h"

namespace {

// Used twice in the root tag: as the default namespace and as the first half of the
// xsi:schemaLocation pair.
const QString DeviceProfileNamespace =
    QStringLiteral("http://www.profibus.com/GSDML/2003/11/DeviceProfile");
const QString SchemaInstanceNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// The root start tag that replaces ROOT-START-TAG in the template. QString::arg with several
// strings fills %1, %2 and %3 in one pass, so both %1 get the same namespace and nothing inside a
// value is read as a placeholder. The schema path keeps its Windows separators, one backslash
// each, as written.
QString rootStartTag()
{
    return QStringLiteral("<ISO15745Profile xmlns=\"%1\" xmlns:xsi=\"%2\" xsi:schemaLocation=\"%1 %3\">")
        .arg(DeviceProfileNamespace, SchemaInstanceNamespace,
             QStringLiteral("..\\xsd\\GSDML-DeviceProfile-v2.31.xsd"));
}

// The document, one line a line; the placeholders are ROOT-START-TAG,
// "STATION", INPUT-LENGTH and OUTPUT-LENGTH.
const char Template[] = R"GSDML(<?xml version="1.0" encoding="iso-8859-1"?>
<!-- A fieldbus integration example. -->
ROOT-START-TAG
  <ProfileHeader>
    <ProfileIdentification>PROFINET Device Profile</ProfileIdentification>
    <ProfileRevision>1.00</ProfileRevision>
    <ProfileName>Device Profile for PROFINET Devices</ProfileName>
    <ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>
    <ProfileClassID>Device</ProfileClassID>
    <ISO15745Reference>
      <ISO15745Part>4</ISO15745Part>
      <ISO15745Edition>1</ISO15745Edition>
      <ProfileTechnology>GSDML</ProfileTechnology>
    </ISO15745Reference>
  </ProfileHeader>
  <ProfileBody>
    <DeviceIdentity VendorID="0x2E5B" DeviceID="0x0078">
      <InfoText TextId="IDT_INFO_Device"/>
      <VendorName Value="Norvane"/>
    </DeviceIdentity>
    <DeviceFunction>
      <Family MainFamily="Gateway" ProductFamily="QD7240"/>
    </DeviceFunction>
    <ApplicationProcess>
      <DeviceAccessPointList>
        <DeviceAccessPointItem PNIO_Version="V2.3" RequiredSchemaVersion="V2.25" ID="IDD_1" PhysicalSlots="0..4" ModuleIdentNumber="0x00000001" MinDeviceInterval="64" ImplementationType="STATION" DNS_CompatibleName="STATION" FixedInSlots="0" ObjectUUID_LocalIndex="1" MultipleWriteSupported="true" MaxSupportedRecordSize="8192" ParameterizationSpeedupSupported="true" PowerOnToCommReady="350" DeviceAccessSupported="true" SharedDeviceSupported="true" CheckDeviceID_Allowed="false" NameOfStationNotTransferable="true">
          <ModuleInfo>
            <Name TextId="IDT_NAME_DAP1"/>
            <InfoText TextId="IDT_INFO_DAP1"/>
            <VendorName Value="Norvane"/>
            <OrderNumber Value="QD7240-A1"/>
          </ModuleInfo>
          <SubslotList>
            <SubslotItem SubslotNumber="1" TextId="IDT_SUBSLOT_1"/>
            <SubslotItem SubslotNumber="32768" TextId="IDT_SUBSLOT_Interface"/>
            <SubslotItem SubslotNumber="32769" TextId="IDT_SUBSLOT_Port1"/>
            <SubslotItem SubslotNumber="32770" TextId="IDT_SUBSLOT_Port2"/>
          </SubslotList>
          <IOConfigData MaxInputLength="1440" MaxOutputLength="1440" MaxDataLength="2880"/>
          <UseableModules>
            <ModuleItemRef ModuleItemTarget="IDM_1" AllowedInSlots="1"/>
          </UseableModules>
          <VirtualSubmoduleList>
            <VirtualSubmoduleItem ID="IDS_V1" SubmoduleIdentNumber="0x00000000" >
              <IOData IOPS_Length="1" IOCS_Length="1"/>
              <ModuleInfo>
                <Name TextId="IDT_NAME_VS1"/>
                <InfoText TextId="IDT_INFO_VS1"/>
              </ModuleInfo>
            </VirtualSubmoduleItem>
          </VirtualSubmoduleList>
          <SystemDefinedSubmoduleList>
            <InterfaceSubmoduleItem ID="IDS_I" SubmoduleIdentNumber="0x00000001" SubslotNumber="32768" TextId="IDT_NAME_IS" SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP" SupportedMibs="MIB2">
              <ApplicationRelations NumberOfAR="2">
                <TimingProperties SendClock="32" ReductionRatio="1 2 4 8 16 32"/>
              </ApplicationRelations>
            </InterfaceSubmoduleItem>
            <PortSubmoduleItem ID="IDS_P1" SubmoduleIdentNumber="0x00000002" SubslotNumber="32769" TextId="IDT_NAME_PS1" MaxPortRxDelay="350" MaxPortTxDelay="160"/>
            <PortSubmoduleItem ID="IDS_P2" SubmoduleIdentNumber="0x00000002" SubslotNumber="32770" TextId="IDT_NAME_PS2" MaxPortRxDelay="350" MaxPortTxDelay="160"/>
          </SystemDefinedSubmoduleList>
          <!-- This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters). -->
          <!-- FieldbusIntegrationSlots MaxSupported="127" Range="100..9999"/-->
        </DeviceAccessPointItem>
      </DeviceAccessPointList>
      <ModuleList>
        <!-- The "normal" module carrying the FAP. -->
        <ModuleItem ID="IDM_1" ModuleIdentNumber="0x00000002">
          <ModuleInfo>
            <Name TextId="IDT_NAME_M1"/>
            <InfoText TextId="IDT_INFO_M1"/>
            <OrderNumber Value="12345-0040-M"/>
          </ModuleInfo>
          <VirtualSubmoduleList>
            <VirtualSubmoduleItem ID="IDM_1" SubmoduleIdentNumber="0x00000001">
              <IOData IOPS_Length="1" IOCS_Length="1" >
                <Input> <DataItem DataType="OctetString" Length="INPUT-LENGTH" TextId="IDT_Input"/> </Input>
                <Output><DataItem DataType="OctetString" Length="OUTPUT-LENGTH" TextId="IDT_Output"/></Output>
              </IOData>
              <RecordDataList>
                <ParameterRecordDataItem Index="128" Length="2" >
                  <Name TextId="IDT_NAME_M1_IDT_REF_channel"/>
                  <Const ByteOffset="0" Data="0x00,0x00"/>
                  <Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" ID="IDT_REF_reaction_to_cpu_stop" />
                  <MenuList>
                    <MenuItem ID="IDT_NAME_M1_IDT_REF_channel">
                      <Name TextId="IDT_NAME_M1_IDT_REF_channel"/>
                      <MenuRef MenuTarget="IDT_NAME_M1_Base_Parameters"/>
                    </MenuItem>
                    <MenuItem ID="IDT_NAME_M1_Base_Parameters">
                      <Name TextId="IDT_NAME_M1_Base_Parameters"/>
                      <ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>
                    </MenuItem>
                  </MenuList>
                </ParameterRecordDataItem>
              </RecordDataList>
              <ModuleInfo>
                <Name TextId="IDT_NAME_M1"/>
                <InfoText TextId="IDT_INFO_M1"/>
              </ModuleInfo>
            </VirtualSubmoduleItem>
          </VirtualSubmoduleList>
        </ModuleItem>
      </ModuleList>
      <ValueList>
        <ValueItem ID="IDV_reaction_to_cpu_stop">
          <Assignments>
            <Assign TextId="IDT_ASSIGN_do_set_substitude_values" Content="0"/>
            <Assign TextId="IDT_ASSIGN_do_values_will_hold" Content="1"/>
            <Assign TextId="IDT_ASSIGN_do_continue_counting" Content="2"/>
          </Assignments>
        </ValueItem>
      </ValueList>
      <CategoryList>
        <CategoryItem ID="IDC_DI" TextId="IDT_CATEGORY_DI">
          <InfoText TextId="IDT_INFO_DI"/>
        </CategoryItem>
        <CategoryItem ID="IDC_DO" TextId="IDT_CATEGORY_DO">
          <InfoText TextId="IDT_INFO_DO"/>
        </CategoryItem>
      </CategoryList>
      <ExternalTextList>
        <PrimaryLanguage>
          <Text TextId="IDT_INFO_Device" Value="Norvane Gateways"/>
          <Text TextId="IDT_NAME_DAP1" Value="Serial"/>
          <Text TextId="IDT_INFO_DAP1" Value="Profinet MODBUS Master Adapter"/>
          <Text TextId="IDT_SUBSLOT_1" Value="Subslot 1"/>
          <Text TextId="IDT_SUBSLOT_Interface" Value="Interface"/>
          <Text TextId="IDT_SUBSLOT_Port1" Value="Port 1"/>
          <Text TextId="IDT_SUBSLOT_Port2" Value="Port 2"/>
          <Text TextId="IDT_RECORD_NAME_Head" Value="Parameters of head module"/>
          <Text TextId="IDT_REF_Power" Value="Percent power"/>
          <Text TextId="IDT_NAME_VS1" Value="Submodule V1"/>
          <Text TextId="IDT_INFO_VS1" Value="Description of submodule V1"/>
          <Text TextId="IDT_NAME_IS" Value="I"/>
          <Text TextId="IDT_NAME_PS1" Value="P1"/>
          <Text TextId="IDT_NAME_PS2" Value="P2"/>
          <Text TextId="IDT_NAME_M1" Value="Module"/>
          <Text TextId="IDT_INFO_M1" Value="dispositivo MODBUS"/>
          <Text TextId="IDT_NAME_FAP" Value="FAP for MODBUS"/>
          <Text TextId="IDT_INFO_FAP" Value="Description of FAP for MODBUS"/>
          <Text TextId="IDT_RECORD_NAME_SlotCluster" Value="Parameters of the FAP"/>
          <Text TextId="IDT_REF_SlotClusterBegin" Value="Beginning of slot cluster"/>
          <Text TextId="IDT_NAME_M_PB1" Value="PROFIBUS slave"/>
          <Text TextId="IDT_INFO_M_PB1" Value="Description of MODBUS master"/>
          <Text TextId="IDT_NAME_S_PB1" Value="Module of a MODBUS master"/>
          <Text TextId="IDT_INFO_S_PB1" Value="Description of module of a MODBUS master"/>
          <Text TextId="IDT_PB_Input" Value="Digital input MODBUS master"/>
          <Text TextId="IDT_PB_InputBit0" Value="Digital input bit MODBUS master"/>
          <Text TextId="IDT_NAME_S1" Value="Submodule 1"/>
          <Text TextId="IDT_INFO_S1" Value="Description of submodule 1"/>
          <Text TextId="IDT_Input" Value="Input byte"/>
          <Text TextId="IDT_NAME_S2" Value="Submodule 2"/>
          <Text TextId="IDT_INFO_S2" Value="Description of submodule 2"/>
          <Text TextId="IDT_Output" Value="Output byte"/>
          <Text TextId="IDT_CATEGORY_DI" Value="Digital Input"/>
          <Text TextId="IDT_INFO_DI" Value="Description of digital input"/>
          <Text TextId="IDT_CATEGORY_DO" Value="Digital output"/>
          <Text TextId="IDT_INFO_DO" Value="Description of digital output"/>
          <Text TextId="IDT_NAME_M1_IDT_REF_channel" Value="Canale x"/>
          <Text TextId="IDT_REF_reaction_to_cpu_stop" Value="Reaction to CPU STOP"/>
          <Text TextId="IDT_NAME_M1_Base_Parameters" Value="Base Parameters"/>
          <Text Value="Output substitute value" TextId="IDT_ASSIGN_do_set_substitude_values"/>
          <Text Value="Keep last value" TextId="IDT_ASSIGN_do_values_will_hold"/>
          <Text Value="Continue operation" TextId="IDT_ASSIGN_do_continue_counting"/>
        </PrimaryLanguage>
      </ExternalTextList>
    </ApplicationProcess>
  </ProfileBody>
</ISO15745Profile>)GSDML";

// & < > " ' as entity references, characters beyond ASCII as &#x..;.
QString xmlEscaped(const QString &text)
{
    // Works on code points (toUcs4), so a character outside the basic plane, held in the QString
    // as a surrogate pair, becomes one reference instead of two. Examples: "A&B" gives "A&amp;B",
    // and "é" (U+00E9) gives "&#xE9;". The reserve is only a lower bound because every escape
    // lengthens the text.
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default:
            // ASCII characters other than the five above are copied as they are. Anything from
            // 0x80 up is written in upper-case hex, so the value placed in the document is pure
            // ASCII.
            if (c < 0x80)
                out += QChar(char16_t(c));
            else
                out += QStringLiteral("&#x") + QString::number(quint32(c), 16).toUpper() + QLatin1Char(';');
        }
    }
    return out;
}

}  // namespace

QString gsdmlFileNamePrefix()
{
    // The fixed start of every GSDML file name; gsdmlFileName appends the user's part and the date
    // suffix to it.
    return QStringLiteral("GSDML-V2.31-Norvane-QD7240");
}

QString gsdmlFileNameSuffix(const QDate &date)
{
    // Eight digits, with the year in four and the month and day in two zero-padded, so names sort
    // by date. An invalid QDate formats to an empty string, which gives "-.xml".
    return QLatin1Char('-') + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".xml");
}

QString gsdmlFileName(const QString &userPart, const QDate &date)
{
    QString name = gsdmlFileNamePrefix();
    // A blank or whitespace-only user part is left out with no separator: prefix + suffix.
    // Otherwise "Line2" becomes "_Line2" while "_Line2" keeps its single underscore. The part is
    // appended untrimmed, so " A" gives "_ A".
    if (!userPart.trimmed().isEmpty()) {
        if (!userPart.startsWith(QLatin1Char('_')))
            name += QLatin1Char('_');
        name += userPart;
    }
    return name + gsdmlFileNameSuffix(date);
}

Loaded<GsdmlValues> readGsdmlValues(const QString &parameterFile)
{
    Loaded<GsdmlValues> result;
    const XmlTree load = readXmlFile(parameterFile);
    result.status = load.status;
    // Only a malformed file ends the read here, with the parser's message (line and column) after
    // a fixed prefix. A missing file falls through with its status and keeps the defaults, so a
    // document can still be written.
    if (load.malformed()) {
        result.error = QStringLiteral("not readable as XML: %1").arg(load.error);
        return result;
    }
    GsdmlValues &values = result.value;
    if (load.loaded()) {
        const XmlNode root = load.root();
        // The names cross: the GSDML input length comes from MODBUS_MASTER_NB_OUT and the output
        // length from MODBUS_MASTER_NB_IN. Swapping these lines would swap the Length of the Input
        // and Output DataItems. 512 is used when the element is absent.
        values.inputLength = childIntDef(root, QStringLiteral("MODBUS_MASTER_NB_OUT"), 512);
        values.outputLength = childIntDef(root, QStringLiteral("MODBUS_MASTER_NB_IN"), 512);
        // childTextDef keeps the text untrimmed; only a blank result is replaced below.
        values.stationName = childTextDef(root, QStringLiteral("PROFINET_NAME_STA"), QString());
    }
    // Whether the name is blank in the file or the file is missing, the station name always ends
    // up non-blank. This keeps ImplementationType and DNS_CompatibleName from being written empty.
    if (values.stationName.trimmed().isEmpty())
        values.stationName = QStringLiteral("SERIAL");
    return result;
}

QByteArray gsdmlDocument(const GsdmlValues &values)
{
    // The template is ASCII only, so reading it as Latin-1 changes no character.
    QString text = QString::fromLatin1(Template);
    text.replace(QLatin1String("ROOT-START-TAG"), rootStartTag());
    // Matching with the quotes replaces only the attribute values that are exactly "INPUT-LENGTH"
    // or "OUTPUT-LENGTH", never the same word elsewhere. For example, inputLength 32 gives
    // Length="32".
    text.replace(QLatin1String("\"INPUT-LENGTH\""), QStringLiteral("\"%1\"").arg(values.inputLength));
    text.replace(QLatin1String("\"OUTPUT-LENGTH\""), QStringLiteral("\"%1\"").arg(values.outputLength));
    // Last, so that nothing in the name is taken for a placeholder.
    text.replace(QLatin1String("\"STATION\""), QLatin1Char('"') + xmlEscaped(values.stationName) + QLatin1Char('"'));
    // The template's lines end in '\n' only. After this step every line ends in CRLF, including
    // any '\n' the station name brought in.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // The template ends at the closing root tag with no line break, so the final CRLF is added
    // here. The UTF-8 byte-order mark is prepended as raw bytes after the text has been encoded.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8() + QByteArray("\r\n");
}

bool writeGsdmlFile(const Project &project, const QString &outputPath, QString *error)
{
    const QString parameterFile = project.parameterFile();
    const Loaded<GsdmlValues> values = readGsdmlValues(parameterFile);
    if (values.malformed()) {
        if (error)
            *error = parameterFile + QStringLiteral(": ") + values.error;
        return false;
    }
    QString why;
    // The document is built in full before the write starts. A failure reason reported by
    // writeFileAtomically in why is passed on after the output path.
    if (!writeFileAtomically(outputPath, gsdmlDocument(values.value), &why)) {
        if (error)
            *error = QStringLiteral("%1: cannot be written: %2").arg(outputPath, why);
        return false;
    }
    return true;
}
